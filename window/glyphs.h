#pragma once

#include <QIcon>

class QImage;

// The ski jumper, 32 x 32 in 16 colours; needs no running application.
QImage skiJumperImage();

// The window's and the application's icon.
QIcon skiJumperIcon();

// The glyph of the calculate button; the icon's disabled mode gives its greyed variant.
QIcon checkMarkGlyph();

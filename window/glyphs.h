#pragma once

#include <QIcon>

// The window's and the application's icon.
QIcon skiJumperIcon();

// The glyph of the calculate button; the icon's disabled mode gives its greyed variant.
QIcon checkMarkGlyph();

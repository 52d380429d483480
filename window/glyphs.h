#pragma once

#include <QIcon>
#include <array>

class QImage;

// The sizes at which the ski jumper is drawn pixel by pixel; a desktop's larger sizes are whole
// multiples of the 32 x 32 picture.
inline constexpr std::array<int, 5> skiJumperDrawnSizes{16, 22, 24, 32, 48};

// The ski jumper in flight, size x size in 16 colours, for each of skiJumperDrawnSizes (a null
// image for any other size); needs no running application.
QImage skiJumperImage(int size);

// The window's and the application's icon: the 32 x 32 picture.
QIcon skiJumperIcon();

// The calculate button's check mark, 18 x 18; needs no running application.
QImage checkMarkImage();

// The glyph of the calculate button; the icon's disabled mode gives its greyed variant.
QIcon checkMarkGlyph();

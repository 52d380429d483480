#pragma once

#include <QIcon>
#include <array>

class QImage;

// The sizes at which the ski jumper is drawn pixel by pixel.
inline constexpr std::array<int, 5> skiJumperDrawnSizes{16, 22, 24, 32, 48};

// The icon family: the sizes drawn pixel by pixel and the larger ones a desktop shows (a software
// centre, a HiDPI dock), drawn with smooth lines.
inline constexpr std::array<int, 8> skiJumperIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The ski jumper in flight, size x size, for each of skiJumperIconSizes (pictures/): in 16
// colours, pixel by pixel, for each of skiJumperDrawnSizes; drawn with smooth lines in the same
// colours above them; a null image for any other size. Needs no running application.
QImage skiJumperImage(int size);

// The sizes the window offers the window system (docks and task switchers take one of them) up
// to 64 pixels. The larger ones stay in the desktop's icon theme, where docks and software centres
// look for them: handed to the window too, 128 and 256 would cost every start about 1 MB more
// peak memory (start-up benchmark), 3 % of the whole program.
inline constexpr std::array<int, 6> windowIconSizes{16, 22, 24, 32, 48, 64};

// The window's and the application's icon: windowIconSizes, each made when it is asked for.
QIcon skiJumperIcon();

// The glyph of the calculate button: the 18 x 18 check mark, and the same drawn at 36 and 72 for
// screens at 200 % and above; the icon's disabled mode gives its greyed variant.
QIcon checkMarkGlyph();

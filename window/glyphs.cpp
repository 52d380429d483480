#include "window/glyphs.h"

#include <QImage>
#include <QPixmap>

namespace {

// clang-format off

// A ski jumper in flight, leaning forward over skis spread in a V; 32 x 32 in the 16 colours of
// the classic palette.
const char *const skiJumperXpm[] = {
    "32 32 9 1",
    ". c None",
    "k c #000000",
    "y c #FFFF00",
    "B c #0000FF",
    "b c #000080",
    "R c #FF0000",
    "c c #00FFFF",
    "w c #FFFFFF",
    "s c #C0C0C0",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "....................RRR.........",
    "...................RRRRR........",
    "....................RRRw........",
    "..................BB.ss.........",
    ".................BBBb...........",
    "................BBBb............",
    "...............BBBc.............",
    "..............BBBc...........kk.",
    ".............BBBcc.........kkyy.",
    "............BBBcc.......kkkyyy..",
    "...........BBBcc......kkyyy.....",
    "..........BBBcc.....kkyyy.......",
    "..........BBBc....kkyyy.........",
    ".........BBBc...kkyyy...........",
    "........BBB..kkkyy..............",
    ".......BBBBkkyyy................",
    ".......BBBkyyy............kkkk..",
    ".......BBkyy........kkkkkkyyyy..",
    "....kkkkkk....kkkkkkyyyyyyy.....",
    "...kyyykkkkkkkyyyyyy............",
    "...ykkkyyyyyyy..................",
    "....yyyy........................",
    "................................",
    "................................",
    "................................",
    "................................"
};

// A green check mark, 18 x 18.
const char *const checkMarkXpm[] = {
    "18 18 3 1",
    ". c None",
    "G c #00C000",
    "g c #008000",
    "..................",
    "..................",
    "..................",
    "...............G..",
    "..............GG..",
    ".............GGG..",
    "............GGGg..",
    "...........GGGg...",
    "..........GGGgg...",
    "..G......GGGgg....",
    "..GG....GGGgg.....",
    "..GGG...GGgg......",
    "..gGGG.GGgg.......",
    "...gGGGGgg........",
    "....gGGGg.........",
    ".....gGg..........",
    "......g...........",
    ".................."
};

// clang-format on

} // namespace

QImage skiJumperImage() {
    return QImage(skiJumperXpm);
}

QIcon skiJumperIcon() {
    return QIcon(QPixmap::fromImage(skiJumperImage()));
}

QIcon checkMarkGlyph() {
    return QIcon(QPixmap(checkMarkXpm));
}

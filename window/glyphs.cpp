#include "window/glyphs.h"

#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>

namespace {

// The pictures are kept as XPM text, which shows the drawing in the source, and are turned into
// pixels while compiling: the program then starts without Qt's XPM reader and its sscanf.
template <int Width, int Height> using Pixels = std::array<std::uint32_t, Width * Height>;

consteval int readInt(const char *&text) {
    while (*text == ' ')
        ++text;
    int value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + (*text - '0');
    return value;
}

consteval std::uint32_t hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    throw "not a hexadecimal digit"; // stops the build
}

// Opaque pixels as 0xFFRRGGBB and transparent ones as 0, which is the same in straight and in
// premultiplied ARGB.
template <int Width, int Height, std::size_t Lines>
consteval Pixels<Width, Height> pixelsOf(const char *const (&xpm)[Lines]) {
    const char *header = xpm[0];
    const int width = readInt(header);
    const int height = readInt(header);
    const int colours = readInt(header);
    const int charsPerPixel = readInt(header);
    if (width != Width || height != Height || charsPerPixel != 1 ||
        Lines != static_cast<std::size_t>(1 + colours + Height))
        throw "the picture does not match its declared size";

    std::array<std::uint32_t, 128> palette{};
    std::array<bool, 128> defined{};
    for (int i = 1; i <= colours; ++i) {
        const char *line = xpm[i]; // "k c #000000" or ". c None"
        const auto key = static_cast<unsigned char>(line[0]);
        if (key >= 128 || line[1] != ' ' || line[2] != 'c' || line[3] != ' ')
            throw "a colour line is not of the form 'k c #RRGGBB'";
        if (line[4] == '#') {
            std::uint32_t rgb = 0;
            for (int d = 5; d < 11; ++d)
                rgb = rgb << 4 | hexDigit(line[d]);
            palette[key] = 0xFF000000u | rgb;
        } else if (line[4] == 'N' && line[5] == 'o' && line[6] == 'n' && line[7] == 'e') {
            palette[key] = 0;
        } else {
            throw "a colour is neither #RRGGBB nor None";
        }
        defined[key] = true;
    }

    Pixels<Width, Height> pixels{};
    for (int y = 0; y < Height; ++y) {
        const char *row = xpm[1 + colours + y];
        for (int x = 0; x < Width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (key == '\0')
                throw "a row is too short";
            if (key >= 128 || !defined[key])
                throw "a pixel has a colour the picture does not define";
            pixels[static_cast<std::size_t>(y * Width + x)] = palette[key];
        }
        if (row[Width] != '\0')
            throw "a row is too long";
    }
    return pixels;
}

template <int Width, int Height> QImage imageOf(const Pixels<Width, Height> &pixels) {
    // Wraps the constant pixels without copying them; a change would detach a copy first.
    return QImage(reinterpret_cast<const uchar *>(pixels.data()), Width, Height,
                  Width * static_cast<int>(sizeof(std::uint32_t)),
                  QImage::Format_ARGB32_Premultiplied);
}

// clang-format off

// A ski jumper in flight, leaning forward over skis spread in a V; 32 x 32 in the 16 colours of
// the classic palette.
constexpr const char *skiJumperXpm[] = {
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
constexpr const char *checkMarkXpm[] = {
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

constexpr Pixels<32, 32> skiJumperPixels = pixelsOf<32, 32>(skiJumperXpm);
constexpr Pixels<18, 18> checkMarkPixels = pixelsOf<18, 18>(checkMarkXpm);

} // namespace

QImage skiJumperImage() {
    return imageOf<32, 32>(skiJumperPixels);
}

QIcon skiJumperIcon() {
    return QIcon(QPixmap::fromImage(skiJumperImage()));
}

QIcon checkMarkGlyph() {
    return QIcon(QPixmap::fromImage(imageOf<18, 18>(checkMarkPixels)));
}

#include "window/glyphs.h"

#include <QImage>
#include <QPixmap>

namespace {

// The pictures drawn pixel by pixel are XPM text (pictures/), which Qt reads when they are first
// asked for; the larger ones are PNG files made from the pictures' SVG drawings, carried inside
// the program.

// clang-format off
#include "pictures/ski-jumper-16.xpm"
#include "pictures/ski-jumper-22.xpm"
#include "pictures/ski-jumper-24.xpm"
#include "pictures/ski-jumper-32.xpm"
#include "pictures/ski-jumper-48.xpm"
#include "pictures/check-mark-18.xpm"

constexpr unsigned char skiJumper64[] = {
#include "ski-jumper-64.inc"
};
constexpr unsigned char skiJumper128[] = {
#include "ski-jumper-128.inc"
};
constexpr unsigned char skiJumper256[] = {
#include "ski-jumper-256.inc"
};
constexpr unsigned char checkMark36[] = {
#include "check-mark-36.inc"
};
constexpr unsigned char checkMark72[] = {
#include "check-mark-72.inc"
};
// clang-format on

// In the format a pixmap keeps, so that the icon shows exactly these pixels.
template <std::size_t size> QImage fromPng(const unsigned char (&bytes)[size]) {
    return QImage::fromData(bytes, static_cast<int>(size), "PNG")
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage skiJumperImage(int size) {
    switch (size) {
    case 16:
        return QImage(ski_jumper_16);
    case 22:
        return QImage(ski_jumper_22);
    case 24:
        return QImage(ski_jumper_24);
    case 32:
        return QImage(ski_jumper_32);
    case 48:
        return QImage(ski_jumper_48);
    case 64:
        return fromPng(skiJumper64);
    case 128:
        return fromPng(skiJumper128);
    case 256:
        return fromPng(skiJumper256);
    default:
        return QImage();
    }
}

QIcon checkMarkGlyph() {
    // Pixel by pixel at 18, drawn for the larger scales (a screen at 200 % or 400 %).
    QIcon glyph{QPixmap(check_mark_18)};
    glyph.addPixmap(QPixmap::fromImage(fromPng(checkMark36)));
    glyph.addPixmap(QPixmap::fromImage(fromPng(checkMark72)));
    return glyph;
}

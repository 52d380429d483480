#include "window/glyphs.h"

#include <QBuffer>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// The pictures a screen at 100 % shows are carried as their pixels, which need no decoding: the
// ski jumper up to 64 pixels, the check mark at 18. The larger ones, for screens at 200 % and
// above and for the desktop, are PNG files made from the pictures' SVG drawings.

// clang-format off
constexpr unsigned char skiJumper16[] = {
#include "ski-jumper-16-pixels.inc"
};
constexpr unsigned char skiJumper22[] = {
#include "ski-jumper-22-pixels.inc"
};
constexpr unsigned char skiJumper24[] = {
#include "ski-jumper-24-pixels.inc"
};
constexpr unsigned char skiJumper32[] = {
#include "ski-jumper-32-pixels.inc"
};
constexpr unsigned char skiJumper48[] = {
#include "ski-jumper-48-pixels.inc"
};
constexpr unsigned char skiJumper64[] = {
#include "ski-jumper-64-pixels.inc"
};
constexpr unsigned char checkMark18[] = {
#include "check-mark-18-pixels.inc"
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

// The side x side picture of those pixels (red, green, blue and alpha, not premultiplied), in the
// format a pixmap keeps, so that the icon shows exactly these pixels.
template <int side> QImage fromPixels(const unsigned char (&bytes)[side * side * 4]) {
    return QImage(bytes, side, side, side * 4, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// In the format a pixmap keeps, so that the icon shows exactly these pixels. Read as PNG and
// nothing else: a reader left to guess asks every image format plugin installed whether it reads
// the data, loading each of them (GIF, ICO, JPEG and its library) into the program.
template <std::size_t size> QImage fromPng(const unsigned char (&bytes)[size]) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), size);
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The check mark at 18 pixels, and at 36 and 72 once a larger one is asked for (a screen at
// 200 % or above): a screen at 100 % never decodes the larger pictures. The greyed and other
// modes are Qt's own, made from these pictures.
class CheckMarkIconEngine : public QIconEngine {
public:
    // Sizes here are in device pixels. The pictures' own icon is asked at a ratio of 1, which
    // hands the size to its engine unchanged.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return drawn(size).pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    // The picture that size gets, made smaller where it is larger.
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return allSizes().availableSizes(mode, state);
    }

    QIconEngine *clone() const override { return new CheckMarkIconEngine(*this); }
    QString key() const override { return QStringLiteral("CheckMarkIconEngine"); }

private:
    static constexpr int drawnSize = 18;

    // The pictures needed for a glyph of that size.
    const QIcon &drawn(const QSize &size) {
        return std::max(size.width(), size.height()) > drawnSize ? allSizes() : pictures_;
    }

    const QIcon &allSizes() {
        if (!larger_) {
            pictures_.addPixmap(QPixmap::fromImage(fromPng(checkMark36)));
            pictures_.addPixmap(QPixmap::fromImage(fromPng(checkMark72)));
            larger_ = true;
        }
        return pictures_;
    }

    QIcon pictures_{QPixmap::fromImage(fromPixels<drawnSize>(checkMark18))};
    bool larger_ = false;
};

} // namespace

QImage skiJumperImage(int size) {
    switch (size) {
    case 16:
        return fromPixels<16>(skiJumper16);
    case 22:
        return fromPixels<22>(skiJumper22);
    case 24:
        return fromPixels<24>(skiJumper24);
    case 32:
        return fromPixels<32>(skiJumper32);
    case 48:
        return fromPixels<48>(skiJumper48);
    case 64:
        return fromPixels<64>(skiJumper64);
    case 128:
        return fromPng(skiJumper128);
    case 256:
        return fromPng(skiJumper256);
    default:
        return QImage();
    }
}

QIcon checkMarkGlyph() {
    return QIcon(new CheckMarkIconEngine);
}

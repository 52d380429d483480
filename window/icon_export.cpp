// Writes the program's icon as PNG files for the desktop's icon theme: the pictures drawn pixel by
// pixel at 16, 22, 24, 32 and 48 pixels, and the smooth drawing at 64, 128 and 256; and the
// calculate button's check mark (check-mark.png), for the Windows edition's button. Fails when a
// picture does not have the size it is drawn for.
//   usage: felvora_icon_export DIRECTORY
#include "window/glyphs.h"

#include <QDir>
#include <QImage>
#include <cstdio>

namespace {

bool save(const QImage &image, int size, const QString &file) {
    if (image.width() != size || image.height() != size) {
        std::fprintf(stderr, "the %d x %d picture is %d x %d\n", size, size, image.width(),
                     image.height());
        return false;
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    for (const int size : skiJumperIconSizes) {
        if (!save(skiJumperImage(size), size,
                  directory.filePath(QStringLiteral("%1.png").arg(size))))
            return 1;
    }
    if (!save(checkMarkImage(), 18, directory.filePath(QStringLiteral("check-mark.png"))))
        return 1;
    return 0;
}

// Writes the program's icon as PNG files for the desktop's icon theme: the 32 x 32 picture
// itself and larger renditions of the same pixels, so that launchers do not blur it.
//   usage: felvora_icon_export DIRECTORY
#include "window/glyphs.h"

#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QImage icon = skiJumperImage().convertToFormat(QImage::Format_ARGB32);
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    for (const int size : {32, 64, 128, 256}) {
        const QString file = directory.filePath(QStringLiteral("%1.png").arg(size));
        // Whole multiples of the pixels, each a sharp square.
        if (!icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

#include "window/glyphs.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QtTest>
#include <cmath>

namespace {

// The 16 colours of the classic palette.
const QSet<QRgb> classicPalette{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

QSet<QRgb> coloursOf(const QImage &image) {
    QSet<QRgb> colours;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            colours.insert(pixels.pixel(x, y));
    return colours;
}

} // namespace

class GlyphsTest : public QObject {
    Q_OBJECT

private slots:
    // First: the later tests read PNG files as any program does, which loads the plugins.
    void picturesLoadNoImageFormatPlugin();
    void skiJumperIsDrawnAtEachSizeInTheClassicColours_data();
    void skiJumperIsDrawnAtEachSizeInTheClassicColours();
    void windowIconIsTheFamilyUpTo64();
    void largeSizesAreDrawnSmoothly_data();
    void largeSizesAreDrawnSmoothly();
    void checkMarkIsDrawnInTwoGreens();
    void checkMarkIsDrawnForEachScale_data();
    void checkMarkIsDrawnForEachScale();
    void iconThemeShowsTheWindowsPictures_data();
    void iconThemeShowsTheWindowsPictures();
};

// The pictures are read as what they are: Qt's image format plugins (GIF, ICO, JPEG and the
// libraries behind them) stay out of the program, which shows none of those formats.
void GlyphsTest::picturesLoadNoImageFormatPlugin() {
#ifndef Q_OS_LINUX
    QSKIP("the loaded libraries are read from /proc");
#endif
    for (const int size : skiJumperIconSizes)
        QVERIFY(!skiJumperImage(size).isNull());
    QVERIFY(!checkMarkGlyph().pixmap(QSize(18, 18), 4.0).isNull());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    QVERIFY(loaded.contains("libQt6Gui")); // the list is the program's libraries
    QVERIFY2(!loaded.contains("/imageformats/"), loaded.constData());
}

void GlyphsTest::skiJumperIsDrawnAtEachSizeInTheClassicColours_data() {
    QTest::addColumn<int>("size");
    for (const int size : skiJumperDrawnSizes)
        QTest::addRow("%d x %d", size, size) << size;
}

// A fault in a picture's XPM text gives no image, or pixels of another colour or none.
void GlyphsTest::skiJumperIsDrawnAtEachSizeInTheClassicColours() {
    QFETCH(int, size);
    const QImage image = skiJumperImage(size);
    QCOMPARE(image.size(), QSize(size, size));

    // The same colours at every size, all of them from the classic palette, on a transparent
    // ground.
    QSet<QRgb> colours = coloursOf(image);
    QCOMPARE(colours, coloursOf(skiJumperImage(32)));
    QVERIFY(colours.remove(0));
    QVERIFY(classicPalette.contains(colours));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// Each size the window offers is the picture made for it: pixel by pixel up to 48, the smooth
// drawing above.
void GlyphsTest::windowIconIsTheFamilyUpTo64() {
    const QIcon icon = skiJumperIcon();
    QList<QSize> sizes;
    for (const int size : {16, 22, 24, 32, 48, 64})
        sizes << QSize(size, size);
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize &size : sizes) {
        const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), size);
        QCOMPARE(shown, skiJumperImage(size.width()).convertToFormat(QImage::Format_ARGB32));
    }
    // A size between two of the family takes the next smaller picture, not a scaled one.
    QCOMPARE(icon.actualSize(QSize(40, 40)), QSize(32, 32));
}

// The box around the figure's opaque pixels.
QRect figureOf(const QImage &image) {
    QRect figure;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                figure |= QRect(x, y, 1, 1);
    return figure;
}

void GlyphsTest::largeSizesAreDrawnSmoothly_data() {
    QTest::addColumn<int>("size");
    for (const int size : {64, 128, 256})
        QTest::addRow("%d x %d", size, size) << size;
}

// An enlarged pixel picture has only whole pixels, each opaque or clear; a drawing with smooth
// edges covers the pixels along its edges in part. The figure stands where the 48 x 48 picture has
// it, scaled, and keeps its colours.
void GlyphsTest::largeSizesAreDrawnSmoothly() {
    QFETCH(int, size);
    const QImage image = skiJumperImage(size).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));

    int partlyCovered = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (const int alpha = qAlpha(image.pixel(x, y)); alpha > 0 && alpha < 255)
                ++partlyCovered;
    QVERIFY2(partlyCovered > size, qPrintable(QString::number(partlyCovered)));

    const QRect pixels = figureOf(skiJumperImage(48).convertToFormat(QImage::Format_ARGB32));
    const QRect drawn = figureOf(image);
    const double scale = size / 48.0;
    const double slack = 1.5 * scale; // a pixel and a half of the 48 x 48 grid
    QVERIFY2(std::abs(drawn.left() - pixels.left() * scale) <= slack,
             qPrintable(QString::number(drawn.left())));
    QVERIFY2(std::abs(drawn.top() - pixels.top() * scale) <= slack,
             qPrintable(QString::number(drawn.top())));
    QVERIFY2(std::abs(drawn.right() - pixels.right() * scale) <= slack,
             qPrintable(QString::number(drawn.right())));
    QVERIFY2(std::abs(drawn.bottom() - pixels.bottom() * scale) <= slack,
             qPrintable(QString::number(drawn.bottom())));

    // Every colour of the pixel pictures is in the drawing, in its inner, wholly covered pixels.
    QSet<QRgb> colours = coloursOf(skiJumperImage(48));
    colours.remove(0);
    const QSet<QRgb> drawnColours = coloursOf(image);
    for (const QRgb colour : colours)
        QVERIFY2(drawnColours.contains(colour), qPrintable(QString::number(colour, 16)));
}

void GlyphsTest::checkMarkIsDrawnInTwoGreens() {
    QVERIFY(!checkMarkGlyph().isNull()); // a button shows only an icon that is not null
    const QImage glyph = checkMarkGlyph().pixmap(18, 18).toImage();
    QCOMPARE(glyph.size(), QSize(18, 18));
    QSet<QRgb> colours = coloursOf(glyph);
    QVERIFY(colours.remove(0)); // the transparent ground
    QCOMPARE(colours, (QSet<QRgb>{0xFF00C000, 0xFF008000}));
}

void GlyphsTest::checkMarkIsDrawnForEachScale_data() {
    QTest::addColumn<int>("size");
    QTest::addRow("200 %%") << 36;
    QTest::addRow("400 %%") << 72;
}

// On a screen at 200 % or 400 % the check mark is drawn at that size with smooth edges, not the
// 18 x 18 picture enlarged: an enlarged picture is made of blocks of one colour each.
void GlyphsTest::checkMarkIsDrawnForEachScale() {
    QFETCH(int, size);
    // As the button asks for it: 18 x 18 at the screen's ratio of device pixels.
    const QImage glyph = checkMarkGlyph()
                             .pixmap(QSize(18, 18), size / 18.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(glyph.size(), QSize(size, size));
    const int block = size / 18;
    int mixedBlocks = 0;
    for (int y = 0; y < size; y += block)
        for (int x = 0; x < size; x += block) {
            bool mixed = false;
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx)
                    mixed = mixed || glyph.pixel(x + dx, y + dy) != glyph.pixel(x, y);
            mixedBlocks += mixed;
        }
    QVERIFY2(mixedBlocks >= 10, qPrintable(QString::number(mixedBlocks)));
    // The same two greens where it is wholly covered.
    const QSet<QRgb> colours = coloursOf(glyph);
    QVERIFY(colours.contains(0xFF00C000));
    QVERIFY(colours.contains(0xFF008000));
}

void GlyphsTest::iconThemeShowsTheWindowsPictures_data() {
    QTest::addColumn<int>("size");
    for (const int size : skiJumperIconSizes)
        QTest::addRow("%d x %d", size, size) << size;
}

// The icon theme's files (and the Windows edition's icon, made of the same files) are the pictures
// the window shows, pixel for pixel.
void GlyphsTest::iconThemeShowsTheWindowsPictures() {
    QFETCH(int, size);
    const QImage file(QStringLiteral(FELVORA_PICTURES "/%1.png").arg(size));
    QCOMPARE(file.size(), QSize(size, size));
    QCOMPARE(skiJumperImage(size).convertToFormat(QImage::Format_ARGB32),
             file.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 .convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(GlyphsTest)

#include "glyphs_test.moc"

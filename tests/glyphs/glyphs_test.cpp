#include "window/glyphs.h"

#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QtTest>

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
    void skiJumperIsDrawnAtEachSizeInTheClassicColours_data();
    void skiJumperIsDrawnAtEachSizeInTheClassicColours();
    void windowIconIsThe32Picture();
    void checkMarkIsDrawnInTwoGreens();
};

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

void GlyphsTest::windowIconIsThe32Picture() {
    const QIcon icon = skiJumperIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    QCOMPARE(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             skiJumperImage(32).convertToFormat(QImage::Format_ARGB32));
}

void GlyphsTest::checkMarkIsDrawnInTwoGreens() {
    const QImage glyph = checkMarkGlyph().pixmap(18, 18).toImage();
    QCOMPARE(glyph.size(), QSize(18, 18));
    QSet<QRgb> colours = coloursOf(glyph);
    QVERIFY(colours.remove(0)); // the transparent ground
    QCOMPARE(colours, (QSet<QRgb>{0xFF00C000, 0xFF008000}));
}

QTEST_MAIN(GlyphsTest)

#include "glyphs_test.moc"

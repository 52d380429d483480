// The window under a desktop theme's colours and font: the window keeps its own background and
// font, and every caption on it stays readable and whole.
#include "window/contrast.h"
#include "window/glyph_button.h"

#include "window_test_support.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <map>

Q_DECLARE_METATYPE(QPalette)

namespace {

// A dark desktop theme: light text on dark controls. `light` and `midlight` are the colours the
// window's K-point box, marks lists and points box take.
QPalette darkTheme(const QColor &light, const QColor &midlight) {
    QPalette palette;
    const QColor text(238, 238, 236);
    const QColor greyedText(145, 145, 144);
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(45, 45, 45));
    palette.setColor(QPalette::AlternateBase, QColor(60, 60, 60));
    palette.setColor(QPalette::Text, QColor(255, 255, 255));
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Light, light);
    palette.setColor(QPalette::Midlight, midlight);
    palette.setColor(QPalette::Mid, QColor(42, 42, 42));
    palette.setColor(QPalette::Dark, QColor(30, 30, 30));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(21, 83, 158));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, greyedText);
    return palette;
}

// The colour that covers most of the area: the background of whatever is drawn there.
QColor backgroundOf(const QImage &image, const QRect &area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

// The contrast of the caption drawn in the area: that of its pixel which stands out most from
// the area's background.
double captionContrast(const QImage &image, const QRect &area) {
    const QColor background = backgroundOf(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(background, image.pixelColor(x, y)));
    return best;
}

// Where the button draws its caption: right of the 18-pixel glyph and the 8 pixels after it,
// the pair centred on the button.
QRect captionOf(const GlyphButton *button) {
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
    const int left = button->x() + (button->width() - (26 + textWidth)) / 2 + 26;
    return {left, button->y() + 4, textWidth + 1, button->height() - 8};
}

} // namespace

class DesktopThemeTest : public WindowTestSuite {
    Q_OBJECT

private slots:
    void contrastOfColourPairs_data();
    void contrastOfColourPairs();
    void textColours_data();
    void textColours();
    void captionsReadUnderADarkTheme_data();
    void captionsReadUnderADarkTheme();
    void themeFontReplacesNoFontOfTheWindow_data();
    void themeFontReplacesNoFontOfTheWindow();

private:
    void prepare() override {
        desktopPalette_ = QApplication::palette();
        desktopFont_ = QApplication::font();
    }
    void finish() override {
        QApplication::setPalette(desktopPalette_);
        QApplication::setFont(desktopFont_);
    }

    QPalette desktopPalette_;
    QFont desktopFont_;
};

void DesktopThemeTest::contrastOfColourPairs_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black and white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("one colour") << windowBackground << windowBackground << 1.0;
    QTest::newRow("white on the window") << QColor(255, 255, 255) << windowBackground << 2.074;
    QTest::newRow("black on the window") << windowBackground << QColor(0, 0, 0) << 10.127;
    QTest::newRow("Adwaita-dark text on the window")
        << QColor(238, 238, 236) << windowBackground << 1.785;
    QTest::newRow("greyed caption on a light button")
        << QColor(120, 120, 120) << QColor(239, 239, 239) << 3.840;
}

void DesktopThemeTest::contrastOfColourPairs() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.001,
             qPrintable(QString::number(contrastRatio(first, second))));
}

void DesktopThemeTest::textColours_data() {
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("shown");
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    QTest::newRow("a theme's dark blue text stays")
        << false << windowBackground << QColor(0, 0, 128) << QColor(0, 0, 128);
    QTest::newRow("light text on the window turns black")
        << false << windowBackground << QColor(238, 238, 236) << black;
    QTest::newRow("dark text on a dark field turns white")
        << false << QColor(45, 45, 45) << QColor(60, 60, 60) << white;
    QTest::newRow("a greyed caption stays grey")
        << true << QColor(239, 239, 239) << QColor(120, 120, 120) << QColor(120, 120, 120);
    // 35 % of the way to black: (140, 140, 140) is 2.9:1 on the button, (130, 130, 130) 3.3:1.
    QTest::newRow("a faint greyed caption darkens as far as needed")
        << true << QColor(239, 239, 239) << QColor(200, 200, 200) << QColor(130, 130, 130);
}

void DesktopThemeTest::textColours() {
    QFETCH(bool, greyed);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(QColor, shown);
    QCOMPARE(greyed ? greyedOn(background, text) : readableOn(background, text), shown);
}

void DesktopThemeTest::captionsReadUnderADarkTheme_data() {
    QTest::addColumn<QPalette>("theme");
    QTest::addColumn<bool>("beforeTheWindow");
    const QPalette adwaitaDark = darkTheme(QColor(75, 75, 75), QColor(62, 62, 62));
    // A theme whose highlight colours are light while its text stays light.
    const QPalette lightHighlights = darkTheme(QColor(230, 230, 230), QColor(200, 200, 200));
    QTest::newRow("dark theme at start") << adwaitaDark << true;
    QTest::newRow("dark theme chosen while open") << adwaitaDark << false;
    QTest::newRow("light highlights, light text") << lightHighlights << true;
    QTest::newRow("desktop's own colours") << QApplication::palette() << true;
}

void DesktopThemeTest::captionsReadUnderADarkTheme() {
    QFETCH(QPalette, theme);
    QFETCH(bool, beforeTheWindow);
    if (beforeTheWindow)
        QApplication::setPalette(theme);
    auto form = openWindow();
    QVERIFY(form);
    if (!beforeTheWindow) {
        QApplication::setPalette(theme); // reaches the window through its event queue
        QTRY_COMPARE(ui(form).kritic->palette().color(QPalette::Base),
                     theme.color(QPalette::Light));
    }
    QTest::keyClick(ui(form).delka, Qt::Key_Return);
    QCOMPARE(ui(form).body->text(), QStringLiteral("90,0"));

    QImage shot = form->grab().toImage();
    for (QLabel *label : form->findChildren<QLabel *>()) {
        if (label->isHidden())
            continue; // a label for screen readers only: nothing drawn
        QCOMPARE(backgroundOf(shot, label->geometry()), windowBackground);
        const double contrast = captionContrast(shot, label->geometry());
        QVERIFY2(contrast >= readableText,
                 qPrintable(QStringLiteral("%1: %2").arg(label->text()).arg(contrast)));
    }
    // The left half of each field, inside its frame, holds its text.
    for (QWidget *field :
         std::initializer_list<QWidget *>{ui(form).delka, ui(form).kritic, ui(form).prvni,
                                          ui(form).druha, ui(form).treti, ui(form).body}) {
        const QRect area(field->x() + 3, field->y() + 3, field->width() / 2 - 3,
                         field->height() - 6);
        const double contrast = captionContrast(shot, area);
        QVERIFY2(contrast >= readableText,
                 qPrintable(QStringLiteral("%1: %2").arg(field->objectName()).arg(contrast)));
    }
    QVERIFY(captionContrast(shot, captionOf(ui(form).VypBut)) >= readableText);
    // The fields keep the theme's colours.
    const QRect kpointField(ui(form).kritic->x() + 3, ui(form).kritic->y() + 3, 40, 15);
    QCOMPARE(backgroundOf(shot, kpointField), theme.color(QPalette::Light));

    QTest::keyClicks(ui(form).delka, QStringLiteral("x"));
    QVERIFY(!ui(form).VypBut->isEnabled());
    shot = form->grab().toImage();
    const double greyed = captionContrast(shot, captionOf(ui(form).VypBut));
    QVERIFY2(greyed >= readableGreyed, qPrintable(QString::number(greyed)));
}

void DesktopThemeTest::themeFontReplacesNoFontOfTheWindow_data() {
    QTest::addColumn<bool>("beforeTheWindow");
    QTest::newRow("theme font at start") << true;
    QTest::newRow("theme font chosen while open") << false;
}

// A theme's large bold italic serif font neither replaces the window's font nor clips a caption.
void DesktopThemeTest::themeFontReplacesNoFontOfTheWindow() {
    QFETCH(bool, beforeTheWindow);
    QFont theme(QStringLiteral("DejaVu Serif"));
    theme.setPixelSize(20);
    theme.setBold(true);
    theme.setItalic(true);
    if (beforeTheWindow)
        QApplication::setFont(theme);
    auto form = openWindow();
    QVERIFY(form);
    if (!beforeTheWindow) {
        const QWidget bystander; // a widget that takes the application's font
        QApplication::setFont(theme);
        QTRY_COMPARE(bystander.font().pixelSize(), 20);
    }

    for (QWidget *widget : form->findChildren<QWidget *>()) {
        const QFont font = widget->font();
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(font.family(), QStringLiteral("FreeSans"));
        QVERIFY(!font.italic());
        QCOMPARE(font.bold(), widget == ui(form).Label5);
    }
    for (QLabel *label : form->findChildren<QLabel *>()) {
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        QVERIFY2(label->height() >= label->fontMetrics().height(), qPrintable(label->text()));
    }
    // The points keep their comma: the text, descent included, fits inside the box's frame.
    QTest::keyClick(ui(form).delka, Qt::Key_Return);
    QCOMPARE(ui(form).body->text(), QStringLiteral("90,0"));
    for (QWidget *field : std::initializer_list<QWidget *>{ui(form).delka, ui(form).kritic,
                                                           ui(form).prvni, ui(form).body})
        QVERIFY2(field->fontMetrics().height() + 4 <= field->height(),
                 qPrintable(field->objectName()));

    // The drop-down rows, in a window of their own, use the list's font too.
    ui(form).prvni->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(ui(form).prvni->view()->window()));
    QCOMPARE(ui(form).prvni->view()->font().pixelSize(), 11);
    QVERIFY(!ui(form).prvni->view()->font().italic());
    ui(form).prvni->hidePopup();
}

WINDOW_TEST_MAIN(DesktopThemeTest)

#include "desktop_theme_test.moc"

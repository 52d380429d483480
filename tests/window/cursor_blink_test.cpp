#include "window/Unit1.h"
#include "window/application.h"
#include "window/cursor_blink.h"
#include "window/glyph_button.h"

#include "window_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Fast enough that a test sees several blinks in a fraction of a second; the idle time leaves
// room to watch three of them after an input even where a loaded machine delivers the blinks
// late.
constexpr int testFlashTime = 100;
constexpr auto testIdleTime = 1200ms;

int darkness(const QImage &image) {
    int sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - qGray(image.pixel(x, y));
    return sum;
}

// Counts the paint events that a widget receives while the object lives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// The different pictures of the box seen over three blinks at least, darkest (the cursor shown)
// first. The box is looked at once and then after each time it paints itself (a blink paints it),
// so that a loaded machine, which paints late, shows every picture all the same; where it has
// shown only one by then while the cursor is meant to blink, the watch goes on for up to ten
// blinks until a second one appears.
std::vector<QImage> looksOverThreeBlinks(QWidget *box, const CursorBlink &blink) {
    std::vector<QImage> looks;
    const PaintCount painted(box);
    int looked = -1; // the paint count when the box was last looked at
    QElapsedTimer watch;
    watch.start();
    const auto watching = [&] {
        const qint64 elapsed = watch.elapsed();
        return elapsed < 3 * testFlashTime ||
               (looks.size() < 2 && blink.isBlinking() && elapsed < 10 * testFlashTime);
    };
    while (watching()) {
        if (painted.count() != looked) {
            const QImage look = box->grab().toImage();
            looked = painted.count(); // the grab's own paint included
            if (std::find(looks.begin(), looks.end(), look) == looks.end())
                looks.push_back(look);
        }
        QTest::qWait(5);
    }
    std::sort(looks.begin(), looks.end(),
              [](const QImage &a, const QImage &b) { return darkness(a) > darkness(b); });
    return looks;
}

} // namespace

class CursorBlinkTest : public WindowTestSuite {
    Q_OBJECT

private slots:
    void initTestCase();

    void cursorStandsStillAndShownAfterTheIdleTime_data();
    void cursorStandsStillAndShownAfterTheIdleTime();
    void aKeyOrAClickStartsTheBlinkingAgain_data();
    void aKeyOrAClickStartsTheBlinkingAgain();
    void typingGoesOnAsBeforeWhileTheCursorStandsStill();
    void aDesktopWithoutBlinkingIsLeftAlone();

private:
    QLineEdit *box(const QString &name) const;
    void waitUntilStill();

    void prepare() override;
    void finish() override;

    std::unique_ptr<CursorBlink> blink_;
};

void CursorBlinkTest::initTestCase() {
    // The program's own countdown, with the desktop's idle time; each test puts a short one in
    // its place.
    auto *installed = qApp->findChild<CursorBlink *>();
    QVERIFY(installed);
    QVERIFY(installed->isBlinking());
    delete installed;
}

void CursorBlinkTest::prepare() {
    QApplication::setCursorFlashTime(testFlashTime);
    blink_ = std::make_unique<CursorBlink>(nullptr, testIdleTime);
    qApp->installEventFilter(blink_.get());
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void CursorBlinkTest::finish() {
    form_.reset();
    blink_.reset();
}

QLineEdit *CursorBlinkTest::box(const QString &name) const {
    return name == QLatin1String("kritic") ? ui(form_).kritic->lineEdit() : ui(form_).delka;
}

void CursorBlinkTest::waitUntilStill() {
    QTRY_VERIFY_WITH_TIMEOUT(!blink_->isBlinking(), 15000);
}

void CursorBlinkTest::cursorStandsStillAndShownAfterTheIdleTime_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("length box") << "delka";
    QTest::newRow("K-point box") << "kritic";
}

void CursorBlinkTest::cursorStandsStillAndShownAfterTheIdleTime() {
    QFETCH(QString, name);
    QLineEdit *edit = box(name);
    edit->setFocus();
    const std::vector<QImage> blinking = looksOverThreeBlinks(edit, *blink_);
    QCOMPARE(blinking.size(), std::size_t(2));

    waitUntilStill();
    QCOMPARE(QApplication::cursorFlashTime(), 0);
    const std::vector<QImage> still = looksOverThreeBlinks(edit, *blink_);
    QCOMPARE(still.size(), std::size_t(1));
    QCOMPARE(still.front(), blinking.front()); // with the cursor
}

void CursorBlinkTest::aKeyOrAClickStartsTheBlinkingAgain_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("click");
    QTest::newRow("key in the length box") << "delka" << false;
    QTest::newRow("click in the length box") << "delka" << true;
    QTest::newRow("key in the K-point box") << "kritic" << false;
    QTest::newRow("click in the K-point box") << "kritic" << true;
}

void CursorBlinkTest::aKeyOrAClickStartsTheBlinkingAgain() {
    QFETCH(QString, name);
    QFETCH(bool, click);
    QLineEdit *edit = box(name);
    edit->setFocus();
    waitUntilStill();

    if (click)
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(2, edit->height() / 2));
    else
        QTest::keyClick(edit, Qt::Key_End);
    QVERIFY(blink_->isBlinking());
    QCOMPARE(QApplication::cursorFlashTime(), testFlashTime);
    QCOMPARE(looksOverThreeBlinks(edit, *blink_).size(), std::size_t(2));

    waitUntilStill(); // and stops again
    QCOMPARE(looksOverThreeBlinks(edit, *blink_).size(), std::size_t(1));
}

void CursorBlinkTest::typingGoesOnAsBeforeWhileTheCursorStandsStill() {
    waitUntilStill();
    QTest::keyClicks(ui(form_).delka, "abcdef");                // over the length selected at start
    QCOMPARE(ui(form_).delka->text(), QStringLiteral("abcde")); // five characters at most
    QVERIFY(!ui(form_).VypBut->isEnabled());
    QTest::keyClick(ui(form_).delka, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui(form_).kritic);
}

void CursorBlinkTest::aDesktopWithoutBlinkingIsLeftAlone() {
    blink_.reset();
    QApplication::setCursorFlashTime(0);
    CursorBlink blink(nullptr, testIdleTime);
    qApp->installEventFilter(&blink);
    QVERIFY(!blink.isBlinking());
    QTest::keyClick(ui(form_).delka, Qt::Key_End);
    QVERIFY(!blink.isBlinking());
    QCOMPARE(QApplication::cursorFlashTime(), 0);
}

WINDOW_TEST_MAIN(CursorBlinkTest)

#include "cursor_blink_test.moc"

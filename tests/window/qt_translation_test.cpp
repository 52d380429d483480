#include "window/qt_translation.h"
#include "window_test_support.h"

#include <QLibraryInfo>

// Qt's Czech translation is loaded when one of Qt's texts is first asked for, not at start.
class QtTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void startingAndShowingTheWindowLoadsNoTranslation();
    void firstOfQtsTextsLoadsTheTranslation();

private:
    QtTranslation *translation_ = nullptr;
    TemporaryWorkingDirectory workingDirectory_;
};

void QtTranslationTest::init() {
    translation_ = qApp->findChild<QtTranslation *>();
    QVERIFY(translation_);
}

void QtTranslationTest::startingAndShowingTheWindowLoadsNoTranslation() {
    auto form = openWindow();
    QVERIFY(form);
    QTest::qWait(100); // whatever the start left in the event queue
    QVERIFY(!translation_->loaded());
    // The question every translator is asked as it is installed, answered without loading.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

void QtTranslationTest::firstOfQtsTextsLoadsTheTranslation() {
    const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
    QVERIFY(translation_->loaded());
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_cs.qm")))
        QSKIP("Qt's Czech translation (Debian's qt6-translations-l10n) is not installed");
    QCOMPARE(undo, QStringLiteral("&Zpět"));
    QVERIFY(!translation_->isEmpty());
}

WINDOW_TEST_MAIN(QtTranslationTest)

#include "qt_translation_test.moc"

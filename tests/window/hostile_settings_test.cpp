// The window starts with whatever it finds as "Felvora.ini": no crash, defaults where the file
// cannot be read, and a save that changes only the program's own keys, or is refused.
#include "window/glyph_button.h"

#include "window_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <random>

namespace {

// The keys a first save adds to a file that has no section of the program's.
const QByteArray appendedSection =
    "[nastaven\xED]\r\nlev\xFD okraj okna=150\r\nhorn\xED okraj okna=80\r\n"
    "kritick\xFD bod=120\r\nd\xE9lka=100\r\n";

QByteArray utf16le(const QString &text) {
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace

class HostileSettingsTest : public WindowTestSuite {
    Q_OBJECT

private slots:
    void directoryNamedLikeTheFile();
    void hundredMegabyteFile();
    void binaryGarbage();
    void nulBytesInValues();
    void utf16File();
    void danglingSymbolicLink();
    void workingDirectoryRemovedAfterStart();

private:
    // Closes the window; gives the error box's text, or an empty text when it closed.
    QString closeWindow(TForm1 &form);
    void expectDefaults(const TForm1 &form);
};

QString HostileSettingsTest::closeWindow(TForm1 &form) {
    const ErrorBoxAnswer box;
    const bool closed = form.close();
    if (closed == box->shown)
        return QStringLiteral("closed %1 but the error box said '%2'").arg(closed).arg(box->text);
    return box->text;
}

void HostileSettingsTest::expectDefaults(const TForm1 &form) {
    QCOMPARE(form.pos(), QPoint(150, 80));
    QCOMPARE(Controls(form).kritic->currentText(), QStringLiteral("120"));
    QCOMPARE(Controls(form).delka->text(), QStringLiteral("100"));
    QVERIFY(Controls(form).VypBut->isEnabled());
}

// Defaults; every close is refused, as the file cannot be written, and the window stays open.
void HostileSettingsTest::directoryNamedLikeTheFile() {
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("Felvora.ini")));
    auto form = openWindow();
    QVERIFY(form);
    expectDefaults(*form);
    QCOMPARE(closeWindow(*form), QStringLiteral("Unable to write to %1.").arg(settingsPath()));
    QVERIFY(form->isVisible());
    QVERIFY(QFileInfo(settingsPath()).isDir());
}

// Read and written whole; only the program's keys change.
void HostileSettingsTest::hundredMegabyteFile() {
    QByteArray bytes;
    bytes.reserve(100 * 1024 * 1024 + 100);
    const QByteArray line = "filler=" + QByteArray(120, 'x') + "\r\n";
    bytes += "[jin\xE9]\r\n";
    while (bytes.size() < 100 * 1024 * 1024)
        bytes += line;
    const QByteArray ours = "[nastaven\xED]\r\nd\xE9lka=111\r\n";
    QVERIFY(writeFile(settingsPath(), bytes + ours));
    {
        auto form = openWindow();
        QVERIFY(form);
        QCOMPARE(ui(form).delka->text(), QStringLiteral("111"));
        QCOMPARE(closeWindow(*form), QString());
    }
    QVERIFY(fileBytes(settingsPath()) ==
            bytes + "[nastaven\xED]\r\nd\xE9lka=111\r\nlev\xFD okraj okna=150\r\n"
                    "horn\xED okraj okna=80\r\nkritick\xFD bod=120\r\n");
}

// Defaults; the bytes stay, the program's section follows them.
void HostileSettingsTest::binaryGarbage() {
    std::mt19937 random(1250);
    QByteArray garbage;
    for (int i = 0; i < 64 * 1024; ++i)
        garbage += static_cast<char>(random() & 0xFF);
    garbage.replace('[', '(');  // no section header by chance
    garbage.replace('\r', ' '); // lines end in LF, so the program's lines will too
    garbage += "tail without a line break";
    QVERIFY(writeFile(settingsPath(), garbage));
    {
        auto form = openWindow();
        QVERIFY(form);
        expectDefaults(*form);
        QCOMPARE(closeWindow(*form), QString());
    }
    const QByteArray saved = fileBytes(settingsPath());
    QVERIFY(saved.startsWith(garbage));
    QCOMPARE(saved.mid(garbage.size()), "\n" + QByteArray(appendedSection).replace("\r\n", "\n"));
}

// A NUL inside a value is part of the text: loaded, shown as it is, written back unchanged.
void HostileSettingsTest::nulBytesInValues() {
    const char bytes[] = "[nastaven\xED]\r\nd\xE9lka=1\0"
                         "2\r\nkritick\xFD bod=\0\r\n";
    const QByteArray original(bytes, sizeof bytes - 1);
    QVERIFY(writeFile(settingsPath(), original));
    {
        auto form = openWindow();
        QVERIFY(form);
        QCOMPARE(ui(form).delka->text(), QString::fromUtf8("1\0"
                                                           "2",
                                                           3));
        QCOMPARE(ui(form).kritic->currentText(), QString(QChar(0)));
        QVERIFY(!ui(form).VypBut->isEnabled());
        QCOMPARE(closeWindow(*form), QString());
    }
    QCOMPARE(fileBytes(settingsPath()),
             original + "lev\xFD okraj okna=150\r\nhorn\xED okraj okna=80\r\n");
}

// A file saved as UTF-16 by a Unicode editor is read, and stays UTF-16.
void HostileSettingsTest::utf16File() {
    QVERIFY(
        writeFile(settingsPath(), utf16le(QStringLiteral("[nastavení]\r\nkritický bod=95\r\n"))));
    {
        auto form = openWindow();
        QVERIFY(form);
        QCOMPARE(ui(form).kritic->currentText(), QStringLiteral("95"));
        QCOMPARE(closeWindow(*form), QString());
    }
    QCOMPARE(fileBytes(settingsPath()),
             utf16le(QStringLiteral("[nastavení]\r\nkritický bod=95\r\nlevý okraj okna=150\r\n"
                                    "horní okraj okna=80\r\ndélka=100\r\n")));
}

// Defaults; the save creates the link's target and the link stays a link.
void HostileSettingsTest::danglingSymbolicLink() {
    QVERIFY(QFile::link(QStringLiteral("elsewhere.ini"), settingsPath()));
    {
        auto form = openWindow();
        QVERIFY(form);
        expectDefaults(*form);
        QCOMPARE(closeWindow(*form), QString());
    }
    QVERIFY(QFileInfo(settingsPath()).isSymLink());
    QCOMPARE(fileBytes(dir_->filePath(QStringLiteral("elsewhere.ini"))), appendedSection);
}

// The file's place was fixed at start: with the directory gone, the save is refused and the
// window stays open.
void HostileSettingsTest::workingDirectoryRemovedAfterStart() {
    QTemporaryDir other;
    auto form = openWindow();
    QVERIFY(form);
    expectDefaults(*form);
    QVERIFY(QDir::setCurrent(other.path()));
    QVERIFY(QDir(dir_->path()).removeRecursively());
    QCOMPARE(closeWindow(*form), QStringLiteral("Unable to write to %1.").arg(settingsPath()));
    QVERIFY(form->isVisible());
    QVERIFY(!QFile::exists(other.filePath(QStringLiteral("Felvora.ini"))));
}

WINDOW_TEST_MAIN(HostileSettingsTest)

#include "hostile_settings_test.moc"

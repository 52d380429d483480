/*
 * Drives the program's main window as a user would, with keys, mouse clicks, pastes and stored
 * settings files, and checks what the boxes, the button and the saved file show afterwards. Tests
 * open their own windows in a working directory that the base class makes afresh, so a settings
 * file written before opening or read after closing belongs to that test alone. Two paths through
 * the window recur: a user's change to an input runs a check that enables or disables the button,
 * and plain Enter writes the points to the result box. The expected points follow 180 x length /
 * K-point - 120 + the three marks. The decimal separator follows LC_ALL, which the whole process
 * shares, so the tests that change it end by setting Czech again.
 */
#include "window/glyph_button.h"

#include "window_test_support.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Types characters that have no key of their own, as an input method delivers them.
void typeText(QWidget *widget, const QString &text) {
    // The text travels in the event itself, with no key code to derive it from. sendEvent delivers
    // it before returning, so the event can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration; a slot with the
// suffix _data supplies the rows for the test of the same name. The base's init and cleanup run
// around each row. The base is constructed with its default, which opens no window, so form_ stays
// empty here and each test holds its window in a local that is destroyed before the directory
// goes.
class WindowTest : public WindowTestSuite {
    Q_OBJECT

private slots:
    void firstRunWithoutSettingsFile();
    void controlsStandWhereTheLayoutPutsThem();
    void enterIsTheButtonsFromEveryInput();
    void choosingAKPointFromTheListRunsTheCheckAtOnce();
    void arrowKeysInTheKPointBoxGoOnFromTheStoredItem();
    void typingTheStartOfAListItemCompletesNothing();
    void programsOwnKPointTextFiresNothingButAMarksChoiceDoes();
    void pasteKeepsWhatFitsAndThePointsBoxShowsLongTexts();
    void pastedTextEndsAtItsFirstLineBreak_data();
    void pastedTextEndsAtItsFirstLineBreak();
    void textsTheSettingsFileCannotHoldBecomeQuestionMarks();
    void megabytePastedIntoTheKPointBox();
    void fullStopLocaleWritesTheMarksWithAFullStop();
    void refusedSaveKeepsTheWindowOpen_data();
    void refusedSaveKeepsTheWindowOpen();
    void storedTextsLoadUnchanged();
    void closingSavesPositionAndTexts();
    void tabOrderLeavesOutTheButtonAndThePoints();
    void marksListsShowTheKPointBoxsColour();
    void contextMenuSpeaksTheLocalesLanguage();
    void typingAtStartReplacesTheStoredLength();
    void typingAMarkChoosesItWithTheListOpen();
    void undoTakesBackTheUsersLastEditAfterTheTypingRule();
    void keypadDecimalKeyTypesTheSeparator_data();
    void keypadDecimalKeyTypesTheSeparator();
    void aStoredPlaceOffTheScreenOpensOnIt_data();
    void aStoredPlaceOffTheScreenOpensOnIt();

private:
    static void chooseFromList(QComboBox *box, const QString &item);
};

// Opens the list and clicks the item, as a person with a mouse would.
void WindowTest::chooseFromList(QComboBox *box, const QString &item) {
    // A QVERIFY that fails in this helper marks the test as failed but returns from the helper
    // only; the calling test runs on to its next check.
    box->showPopup();
    QAbstractItemView *view = box->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex index = box->model()->index(box->findText(item), 0);
    // visualRect is relative to the viewport, so a row further down the list must be scrolled into
    // view before its centre can be clicked.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // The list closes through the event loop, so the wait keeps the caller's next key from
    // reaching a list that is still open.
    QTRY_VERIFY(!view->isVisible());
}

void WindowTest::firstRunWithoutSettingsFile() {
    auto form = openWindow();
    QVERIFY(form);
    QCOMPARE(Form1, form.get());
    QCOMPARE(form->windowTitle(), QStringLiteral("Felvora"));
    QCOMPARE(form->pos(), QPoint(150, 80));
    QCOMPARE(ui(form).delka->text(), QStringLiteral("100"));
    QCOMPARE(ui(form).kritic->currentText(), QStringLiteral("120"));
    for (QComboBox *mark : {ui(form).prvni, ui(form).druha, ui(form).treti})
        QCOMPARE(mark->currentText(), QStringLiteral("20"));
    QVERIFY(ui(form).body->text().isEmpty());
    QVERIFY(ui(form).VypBut->isEnabled());
    QCOMPARE(QApplication::focusWidget(), ui(form).delka);
    // Opening the window with the defaults must not write a file; saving belongs to closing.
    QVERIFY(!QFile::exists(settingsPath()));

    QTest::keyClick(ui(form).delka, Qt::Key_Return);
    // 180 x 100 / 120 - 120 = 30, and three marks of 20 make 90, shown with one decimal and the
    // locale's comma.
    QCOMPARE(ui(form).body->text(), QStringLiteral("90,0"));
    QCOMPARE(form->vysledek, 90.0);
}

void WindowTest::controlsStandWhereTheLayoutPutsThem() {
    auto form = openWindow();
    QVERIFY(form);
    QCOMPARE(form->size(), QSize(210, 171));
    QCOMPARE(ui(form).delka->geometry(), QRect(10, 24, 60, 21));
    QCOMPARE(ui(form).kritic->geometry(), QRect(101, 24, 75, 21));
    QCOMPARE(ui(form).treti->geometry(), QRect(142, 70, 57, 22));
    QCOMPARE(ui(form).VypBut->geometry(), QRect(108, 116, 91, 25));
    QCOMPARE(ui(form).VypBut->text(), QStringLiteral(" Vypočti"));
    QCOMPARE(ui(form).kritic->count(), 10);
    // Marks run from 20 down to 0 in steps of a half, which makes 41 items: the row is (20 - mark)
    // x 2, so 19,5 stands in row 1 and 0 in row 40.
    QCOMPARE(ui(form).prvni->count(), 41);
    QCOMPARE(ui(form).prvni->itemText(1), QStringLiteral("19,5"));
    QCOMPARE(ui(form).prvni->itemText(40), QStringLiteral("0"));
    QCOMPARE(ui(form).prvni->maxVisibleItems(), 8);
    QCOMPARE(form->palette().color(QPalette::Window), windowBackground);
    QVERIFY(ui(form).Label5->font().bold());
    QVERIFY(ui(form).body->isReadOnly());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Every caption fits its label.
    for (QLabel *label : form->findChildren<QLabel *>())
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    QCOMPARE(ui(form).Label1->buddy(), ui(form).delka);
    QCOMPARE(ui(form).VypBut->accessibleName(), QStringLiteral("Vypočti"));
}

void WindowTest::enterIsTheButtonsFromEveryInput() {
    auto form = openWindow();
    QVERIFY(form);
    // The lists' drop-down windows: Qt makes one when its list first opens (some versions of Qt
    // sooner, with the box).
    const auto dropDownWindows = [&form] {
        // Counts the item views among each box's children. The count is compared with an earlier
        // one, not with zero, because a view may exist before any key is pressed.
        qsizetype made = 0;
        for (const QComboBox *list :
             {ui(form).kritic, ui(form).prvni, ui(form).druha, ui(form).treti})
            made += list->findChildren<QAbstractItemView *>().size();
        return made;
    };
    const qsizetype madeBefore = dropDownWindows();
    // The casts give the initializer list one element type, without which the loop could not
    // deduce it.
    for (QWidget *input :
         {static_cast<QWidget *>(ui(form).kritic->lineEdit()),
          static_cast<QWidget *>(ui(form).prvni), static_cast<QWidget *>(ui(form).treti)}) {
        // Emptying the result box before each key shows that this very key press wrote the result,
        // not the one before it.
        ui(form).body->clear();
        QTest::keyClick(input, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(ui(form).body->text(), QStringLiteral("90,0"));
    }
    ui(form).body->clear();
    // Enter with Shift or Ctrl does not calculate: the result box was emptied just before and has
    // to stay empty after both.
    QTest::keyClick(ui(form).delka, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(ui(form).delka, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(ui(form).body->text().isEmpty());
    QCOMPARE(ui(form).kritic->count(), 10); // Enter added nothing to the list
    // Nor made any list's drop-down window.
    QCOMPARE(dropDownWindows(), madeBefore);
    // Escape leaves the window open, unlike in a dialog, where Qt closes on it.
    QTest::keyClick(ui(form).delka, Qt::Key_Escape);
    QVERIFY(form->isVisible());
}

void WindowTest::choosingAKPointFromTheListRunsTheCheckAtOnce() {
    auto form = openWindow();
    QVERIFY(form);
    // The "x" is no number and disables the button first, so finding it enabled after the choice
    // proves that choosing ran the check.
    ui(form).kritic->lineEdit()->selectAll();
    QTest::keyClicks(ui(form).kritic->lineEdit(), QStringLiteral("x"));
    QVERIFY(!ui(form).VypBut->isEnabled());
    chooseFromList(ui(form).kritic, QStringLiteral("116"));
    QCOMPARE(ui(form).kritic->currentText(), QStringLiteral("116"));
    QVERIFY(ui(form).VypBut->isEnabled());
    // The check leaves its own value in vysledek, the field that holds the points after Enter.
    // Here 1 / 10.77 + 10 gives about 10.0928, which shows that the check ran and the calculation
    // did not.
    QCOMPARE(form->vysledek, 10.092847669088526); // 1 / sqrt(116) + sqrt(100)
}

void WindowTest::arrowKeysInTheKPointBoxGoOnFromTheStoredItem() {
    auto form = openWindow();
    QVERIFY(form);
    // Down moves the box's current index by a row, so what it reaches depends on the index set
    // when the window was loaded and not just on the text shown.
    QTest::keyClick(ui(form).kritic->lineEdit(), Qt::Key_Down);
    QCOMPARE(ui(form).kritic->currentText(), QStringLiteral("175"));
    QTest::keyClick(ui(form).kritic->lineEdit(), Qt::Key_Return);
    QCOMPARE(ui(form).body->text(), QStringLiteral("42,9")); // 180 x 100 / 175 - 120 + 60
}

void WindowTest::typingTheStartOfAListItemCompletesNothing() {
    auto form = openWindow();
    QVERIFY(form);
    QLineEdit *edit = ui(form).kritic->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->hasFocus()); // completion works only in the field that has the focus
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("11")); // "110", "115" and "116" start so
    QCOMPARE(edit->text(), QStringLiteral("11"));
    // Inline completion would fill in the rest of an item and select it, for instance "110" with
    // its last "0" selected. Both the text and the missing selection rule that out.
    QVERIFY(!edit->hasSelectedText());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(ui(form).body->text(), QStringLiteral("1576,4")); // 180 x 100 / 11 - 120 + 60
}

void WindowTest::programsOwnKPointTextFiresNothingButAMarksChoiceDoes() {
    auto form = openWindow();
    QVERIFY(form);
    // Text set by the program does not count as a user's edit, so the K-point can stand at 0 with
    // the button still enabled until something else runs the check.
    ui(form).kritic->setEditText(QStringLiteral("0"));
    QVERIFY(ui(form).VypBut->isEnabled()); // no check ran
    // Down on a closed marks list chooses the next mark at once. That runs the check, which now
    // meets the 0 left in the K-point box and disables the button.
    QTest::keyClick(ui(form).prvni, Qt::Key_Down);
    QCOMPARE(ui(form).prvni->currentText(), QStringLiteral("19,5"));
    QVERIFY(!ui(form).VypBut->isEnabled());

    // The same in the other direction: the button is still disabled from the 0, and choosing a
    // mark from the open list makes the check read 120.
    ui(form).kritic->setEditText(QStringLiteral("120"));
    chooseFromList(ui(form).treti, QStringLiteral("17"));
    QVERIFY(ui(form).VypBut->isEnabled());
    QTest::keyClick(ui(form).treti, Qt::Key_Return);
    // 30 for the length, then the marks 19.5 + 20 + 17, make 86.5.
    QCOMPARE(ui(form).body->text(), QStringLiteral("86,5"));
}

void WindowTest::pasteKeepsWhatFitsAndThePointsBoxShowsLongTexts() {
    auto form = openWindow();
    QVERIFY(form);
    // The length box takes five characters from the user, so it is emptied first to leave room for
    // all five. Of "9995912" the first five, "99959", stay.
    ui(form).delka->clear();
    QApplication::clipboard()->setText(QStringLiteral("9995912"));
    ui(form).delka->paste();
    QCOMPARE(ui(form).delka->text(), QStringLiteral("99959"));
    QTest::keyClick(ui(form).delka, Qt::Key_Return);
    // 180 x 99959 / 120 = 149938.5; less 120 and plus 60 that is 149878.5.
    QCOMPARE(ui(form).body->text(), QStringLiteral("149878,5"));
}

void WindowTest::pastedTextEndsAtItsFirstLineBreak_data() {
    // Each row puts "before" into the box that kpointBox selects, sets the cursor and pastes;
    // "after" is the whole text then expected, not just the pasted part.
    QTest::addColumn<bool>("kpointBox");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("enabled"); // the button, for that text and the other box's
    QTest::newRow("spreadsheet cell") << false << "" << 0 << "105\n"
                                      << "105" << true;
    QTest::newRow("two lines") << false << "" << 0 << "1\n2"
                               << "1" << true;
    QTest::newRow("CR LF") << false << "" << 0 << "98,5\r\n"
                           << "98,5" << true;
    QTest::newRow("lone CR") << false << "" << 0 << "7\r8"
                             << "7" << true;
    // Nothing stands before the break, so the box stays empty, and an empty length disables the
    // button.
    QTest::newRow("line break first") << false << "" << 0 << "\n105"
                                      << "" << false;
    // With the cursor between 1 and 2, the 7 that stands before the break goes in there and makes
    // 172.
    QTest::newRow("into the middle") << false << "12" << 1 << "7\n8"
                                     << "172" << true;
    // Two cuts meet here: the line break ends the text at "1234567", then the limit of the length
    // box leaves "12345".
    QTest::newRow("five characters at most") << false << "" << 0 << "1234567\n"
                                             << "12345" << true;
    QTest::newRow("K-point box") << true << "" << 0 << "120\n"
                                 << "120" << true;
    // With the cursor at 0 the 9 goes in front of the 5; neither the line break nor the 8 behind
    // it gets in.
    QTest::newRow("K-point box, before its text") << true << "5" << 0 << "9\r\n8"
                                                  << "95" << true;
    QTest::newRow("K-point box, no number") << true << "" << 0 << "x\n120"
                                            << "x" << false;
}

// A box of one line keeps a pasted text up to its first line break; the check runs on the rest.
void WindowTest::pastedTextEndsAtItsFirstLineBreak() {
    QFETCH(bool, kpointBox);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, enabled);
    auto form = openWindow();
    QVERIFY(form);
    QLineEdit *box = kpointBox ? ui(form).kritic->lineEdit() : ui(form).delka;
    box->setText(before);
    // setText leaves the cursor at the end, so the position has to be set after it. Otherwise the
    // 7 pasted into "12" would make "127".
    box->setCursorPosition(cursor);
    QApplication::clipboard()->setText(pasted);
    box->paste();
    QCOMPARE(box->text(), after);
    QCOMPARE(ui(form).VypBut->isEnabled(), enabled);
}

void WindowTest::textsTheSettingsFileCannotHoldBecomeQuestionMarks() {
    auto form = openWindow();
    QVERIFY(form);
    ui(form).kritic->lineEdit()->selectAll();
    typeText(ui(form).kritic->lineEdit(), QStringLiteral("日本ž"));
    // The replacement goes character by character: two characters become a question mark each,
    // while ž has a place in the code page and stays.
    QCOMPARE(ui(form).kritic->currentText(), QStringLiteral("??ž"));
    ui(form).delka->clear();
    // The four bytes are one character in UTF-8 but two UTF-16 units in a QString; one question
    // mark has to stand for both. The literal is split because a hexadecimal escape takes in all
    // hex digits that follow, so a "1" right after BF would become part of the escape.
    typeText(ui(form).delka, QString::fromUtf8("\xF0\x9F\x8E\xBF"
                                               "1"));
    QCOMPARE(ui(form).delka->text(), QStringLiteral("?1"));
}

// The K-point box has no limit; the check runs on every change, however long the text.
void WindowTest::megabytePastedIntoTheKPointBox() {
    auto form = openWindow();
    QVERIFY(form);
    QLineEdit *edit = ui(form).kritic->lineEdit();
    edit->selectAll();
    // 1 << 20 is 1048576 nines, a number of about 10 to the power 1048576, while the extended
    // format ends near 10 to the power 4932.
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('9')));
    edit->paste();
    QCOMPARE(edit->text().size(), 1 << 20);
    QVERIFY(!ui(form).VypBut->isEnabled()); // beyond the extended range

    edit->selectAll();
    // A million zeros after the comma leave the value at exactly 120, so length alone must not
    // make a number invalid: the button is enabled and the points are 90 as usual.
    QApplication::clipboard()->setText(QStringLiteral("120,") + QString(1 << 20, QLatin1Char('0')));
    edit->paste();
    QVERIFY(ui(form).VypBut->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(ui(form).body->text(), QStringLiteral("90,0"));
    edit->selectAll();
    QApplication::clipboard()->setText(QString(1 << 20, QChar(0x65E5)));
    edit->paste();
    QCOMPARE(edit->text(), QString(1 << 20, QLatin1Char('?')));
    QVERIFY(!ui(form).VypBut->isEnabled());
    edit->selectAll();
    // Each repeat is a surrogate pair, so 1 << 19 repeats fill the same 1 << 20 units as the texts
    // before, yet leave half as many question marks.
    QApplication::clipboard()->setText(QString::fromUtf8("\xF0\x9F\x8E\xBF").repeated(1 << 19));
    edit->paste();
    QCOMPARE(edit->text(), QString(1 << 19, QLatin1Char('?'))); // one "?" for each pair

    // A single key typed at the end of the long text runs the check on all of it; replacing the
    // whole with "120" then shows that the box still works as usual.
    QTest::keyClicks(edit, QStringLiteral("1"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("120"));
    QVERIFY(ui(form).VypBut->isEnabled());
}

void WindowTest::fullStopLocaleWritesTheMarksWithAFullStop() {
    auto form = openWindow();
    QVERIFY(form);
    qputenv("LC_ALL", "C");
    // Changing the environment variable notifies nobody, so the event is sent by hand to make the
    // window take up the new separator. The same event object serves for the way back.
    QEvent localeChange(QEvent::LocaleChange);
    QApplication::sendEvent(form.get(), &localeChange);
    QCOMPARE(ui(form).prvni->itemText(1), QStringLiteral("19.5"));
    // Rewriting the list's items must keep the chosen mark.
    QCOMPARE(ui(form).prvni->currentText(), QStringLiteral("20"));

    // The item has to be looked up in its new spelling; "18,5" is no longer in the list.
    chooseFromList(ui(form).druha, QStringLiteral("18.5"));
    ui(form).delka->selectAll();
    QTest::keyClicks(ui(form).delka, QStringLiteral("100.5"));
    QTest::keyClick(ui(form).delka, Qt::Key_Return);
    // The exact sum is 89.25, halfway between two decimals, and is rounded up to 89.3.
    QCOMPARE(ui(form).body->text(), QStringLiteral("89.3")); // 30.75 + 20 + 18.5 + 20

    qputenv("LC_ALL", "cs_CZ.UTF-8");
    QApplication::sendEvent(form.get(), &localeChange);
    // The chosen mark is rewritten on the way back as well, from "18.5" to "18,5".
    QCOMPARE(ui(form).druha->currentText(), QStringLiteral("18,5"));
}

void WindowTest::refusedSaveKeepsTheWindowOpen_data() {
    QTest::addColumn<bool>("refusedAgain");
    QTest::newRow("the obstacle gone: the next close saves") << false;
    QTest::newRow("refused again: the next close ends without saving") << true;
}

// The first refused save shows the error box and keeps the window with its values. A user is
// never trapped: the next close saves when the file takes it, and ends the window without saving
// (and without a second box) when the file refuses it again.
void WindowTest::refusedSaveKeepsTheWindowOpen() {
    QFETCH(bool, refusedAgain);
    auto form = openWindow();
    QVERIFY(form);
    ui(form).delka->selectAll();
    QTest::keyClicks(ui(form).delka, QStringLiteral("98,5"));
    // A directory under the settings file's name makes the save fail, since a directory cannot be
    // opened for writing. It is made after the window opens, so that loading finds the usual empty
    // place.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("Felvora.ini")));
    {
        // The watcher has to exist before close() is called, because close() does not return until
        // the error box is answered; its timer fires from the box's own event loop. The block ends
        // this watcher, so the next close gets a fresh one.
        const ErrorBoxAnswer box;
        QVERIFY(!form->close());
        QVERIFY(box->shown);
        QCOMPARE(box->text, QStringLiteral("Unable to write to %1.").arg(settingsPath()));
        QVERIFY(form->isVisible());
        QCOMPARE(ui(form).delka->text(), QStringLiteral("98,5")); // nothing rolled back
        // settingsSaved() turns false when the window ends without saving, not at the first
        // refusal.
        QVERIFY(form->settingsSaved()); // nothing is lost yet: the window goes on
    }

    if (!refusedAgain)
        QVERIFY(QDir(dir_->path()).rmdir(QStringLiteral("Felvora.ini")));
    // No box is expected this time. Should one appear, the watcher would close it and the check on
    // "shown" would fail, instead of the test hanging in the box.
    const ErrorBoxAnswer again;
    QVERIFY(form->close());
    QVERIFY(!again->shown);
    QVERIFY(!form->isVisible());
    // close() succeeds in both rows, so this value alone tells a saved ending from one without
    // saving.
    QCOMPARE(form->settingsSaved(), !refusedAgain);
    if (refusedAgain)
        QVERIFY(QFileInfo(settingsPath()).isDir());
    else
        QVERIFY(fileBytes(settingsPath()).contains("d\xE9lka=98,5\r\n"));
}

void WindowTest::storedTextsLoadUnchanged() {
    // The file holds one byte per character, so accented letters are written as hexadecimal
    // escapes: ED is í, FD is ý and E9 is é. Lines end with CR LF.
    QVERIFY(writeFile(settingsPath(), "[nastaven\xED]\r\nkritick\xFD bod=abc\r\nd\xE9lka=\r\n"));
    {
        auto form = openWindow();
        QVERIFY(form);
        QCOMPARE(ui(form).kritic->currentText(), QStringLiteral("abc"));
        // A key that is there with no value loads as an empty text and does not fall back to 100,
        // the value used when there is no file.
        QCOMPARE(ui(form).delka->text(), QString());
        // Loading runs the check too: the button is already disabled although the user has touched
        // nothing.
        QVERIFY(!ui(form).VypBut->isEnabled());
        QVERIFY(form->close());
    }
    // Comparing the whole file shows the order as well: the two keys already there keep their
    // place and text, and the two position keys are added behind them. The marks are not stored.
    QCOMPARE(fileBytes(settingsPath()),
             QByteArray("[nastaven\xED]\r\nkritick\xFD bod=abc\r\nd\xE9lka=\r\n"
                        "lev\xFD okraj okna=150\r\nhorn\xED okraj okna=80\r\n"));

    QVERIFY(writeFile(settingsPath(), "[nastaven\xED]\r\nd\xE9lka=123456789\r\n"));
    auto form = openWindow();
    QVERIFY(form);
    // The limit of five characters holds for what the user enters, not for what is loaded, so all
    // nine digits stay.
    QCOMPARE(ui(form).delka->text(), QStringLiteral("123456789"));
    QVERIFY(ui(form).VypBut->isEnabled());
    // The text is selected at start. End drops that selection, so that Backspace takes away one
    // digit and not the whole text.
    QTest::keyClick(ui(form).delka, Qt::Key_End);
    QTest::keyClick(ui(form).delka, Qt::Key_Backspace); // a loaded longer text can still be edited
    QCOMPARE(ui(form).delka->text(), QStringLiteral("12345678"));
}

void WindowTest::closingSavesPositionAndTexts() {
    QVERIFY(writeFile(settingsPath(),
                      "[nastaven\xED]\r\nlev\xFD okraj okna=-40\r\nhorn\xED okraj okna=abc\r\n"));
    auto form = openWindow();
    QVERIFY(form);
    // The two coordinates are read separately: -40 is a number and is kept, while "abc" is not and
    // gives way to the default of 80.
    QCOMPARE(form->pos(), QPoint(-40, 80));
    form->move(300, 200);
    ui(form).delka->selectAll();
    QTest::keyClicks(ui(form).delka, QStringLiteral("98,5"));
    chooseFromList(ui(form).kritic, QStringLiteral("90"));
    QVERIFY(form->close());
    // The position keys get their new values where they stand; the K-point and the length, not in
    // the file before, follow in that order.
    QCOMPARE(fileBytes(settingsPath()),
             QByteArray("[nastaven\xED]\r\nlev\xFD okraj okna=300\r\n"
                        "horn\xED okraj okna=200\r\nkritick\xFD bod=90\r\n"
                        "d\xE9lka=98,5\r\n"));
}

void WindowTest::tabOrderLeavesOutTheButtonAndThePoints() {
    auto form = openWindow();
    QVERIFY(form);
    // The window has to be active for the application to have a focus widget, which the loop below
    // uses without testing for null.
    form->activateWindow();
    ui(form).delka->setFocus();
    // Starting from the length box, five Tab presses come back to it. Had the button or the result
    // box been a stop, one of the steps would have landed there.
    const QList<QWidget *> expected = {ui(form).kritic, ui(form).prvni, ui(form).druha,
                                       ui(form).treti, ui(form).delka};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
    }
}

// Closed, the marks lists show the button highlight colour, as the K-point box does, and their
// arrow buttons the button face.
void WindowTest::marksListsShowTheKPointBoxsColour() {
    auto form = openWindow();
    QVERIFY(form);
    // The window is painted into an image, and points are read at a control's position plus an
    // offset. These offsets depend on the sizes in the layout: in treti, 57 pixels wide, x = 30
    // lies in the field and x = 50 in the arrow button.
    const QImage shot = form->grab().toImage();
    // Points right of the texts and left of the arrows.
    const QColor kpointBox = shot.pixelColor(ui(form).kritic->pos() + QPoint(40, 10));
    QCOMPARE(kpointBox, QApplication::palette(ui(form).kritic).color(QPalette::Light));
    // The arrow buttons keep the button face.
    const QColor kpointArrow = shot.pixelColor(ui(form).kritic->pos() + QPoint(69, 10));
    QCOMPARE(kpointArrow, QApplication::palette(ui(form).kritic).color(QPalette::Button));
    for (QComboBox *list : {ui(form).prvni, ui(form).druha, ui(form).treti}) {
        QCOMPARE(shot.pixelColor(list->pos() + QPoint(30, 11)), kpointBox);
        QCOMPARE(shot.pixelColor(list->pos() + QPoint(50, 6)), kpointArrow);
    }
}

// Qt's own texts, such as the length box's right-click menu, come in Czech under a Czech locale.
void WindowTest::contextMenuSpeaksTheLocalesLanguage() {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_cs.qm")))
        QSKIP("Qt's Czech translation (Debian's qt6-translations-l10n) is not installed");
    // The Czech locale is a precondition; without it the menu texts below would differ for a
    // reason that has nothing to do with the window.
    QCOMPARE(QLocale().language(), QLocale::Czech);
    auto form = openWindow();
    QVERIFY(form);
    QStringList shown;
    QTimer poll;
    // The menu is read from a timer, so it does not matter whether the call that opens it returns
    // at once or waits. The lambda refers to "shown", which is declared before the timer and so
    // outlives it.
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                shown << action->text();
        // Closing the menu also keeps the next tick from finding it again and adding its texts a
        // second time.
        menu->close();
    });
    poll.start(10);
    const QPoint inside = ui(form).delka->rect().center();
    // The event needs the point twice, in the box's own coordinates and in those of the screen.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside,
                                 ui(form).delka->mapToGlobal(inside));
    QApplication::sendEvent(ui(form).delka, &rightClick);
    QTRY_VERIFY(!shown.isEmpty());
    // The part after the tab is the shortcut shown beside the text. Separators were left out
    // above, so the order of the seven actions is compared without the groups.
    QCOMPARE(shown, QStringList({"&Zpět\tCtrl+Z", "&Znovu\tCtrl+Y", "&Vyjmout\tCtrl+X",
                                 "&Kopírovat\tCtrl+C", "&Vložit\tCtrl+V", "Smazat",
                                 "Vybrat vše\tCtrl+A"}));
}

// The length box has the focus at start with its whole text selected: typing replaces the stored
// length rather than going in front of it or after it.
void WindowTest::typingAtStartReplacesTheStoredLength() {
    {
        auto form = openWindow();
        QVERIFY(form);
        QCOMPARE(QApplication::focusWidget(), ui(form).delka);
        QCOMPARE(ui(form).delka->selectedText(), QStringLiteral("100"));
        // The first digit replaces the selected 100 and the other two follow it. Were nothing
        // selected, the result would be "100105" or "105100".
        QTest::keyClicks(ui(form).delka, QStringLiteral("105"));
        QCOMPARE(ui(form).delka->text(), QStringLiteral("105"));
        QVERIFY(form->close());
    }
    QVERIFY(fileBytes(settingsPath()).contains("d\xE9lka=105\r\n"));
}

// In the dropped-down list too, typing chooses the mark typed, and a pause starts a new search.
void WindowTest::typingAMarkChoosesItWithTheListOpen() {
    auto form = openWindow();
    QVERIFY(form);
    QComboBox *list = ui(form).druha;
    list->showPopup();
    QAbstractItemView *view = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // The keys go to the view, since the open list is what receives the keyboard. Pressed close
    // together, 1 and 8 are searched for as "18".
    QTest::keyClick(view, Qt::Key_1);
    QTest::keyClick(view, Qt::Key_8);
    QCOMPARE(list->currentText(), QStringLiteral("18"));
    // 18 lies four half steps below 20, hence row 4. Box and view agree before Return is pressed,
    // so typing alone has made the choice.
    QCOMPARE(view->currentIndex().row(), 4);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("18"));
    // The last argument waits 1100 ms before the key, long enough for the earlier search to end.
    // Without the wait the 7 would extend the text already typed.
    QTest::keyClick(list, Qt::Key_7, Qt::NoModifier, 1100);
    QCOMPARE(list->currentText(), QStringLiteral("7"));
    QTest::keyClick(ui(form).delka, Qt::Key_Return);
    QCOMPARE(ui(form).body->text(), QStringLiteral("77,0")); // 30 + 20 + 7 + 20
}

// The typing rule leaves the box's history alone: after a refused sixth character, a paste cut
// to what fits or a character shown as "?", Ctrl+Z takes back the user's last edit.
void WindowTest::undoTakesBackTheUsersLastEditAfterTheTypingRule() {
    auto form = openWindow();
    QVERIFY(form);
    QLineEdit *length = ui(form).delka;
    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("12345"));
    QTest::keyClick(length, Qt::Key_6);
    QCOMPARE(length->text(), QStringLiteral("12345"));
    // Qt takes back a run of typing whole.
    QTest::keyClick(length, Qt::Key_Z, Qt::ControlModifier);
    // The refused 6 left no step of its own in the history; otherwise this one undo would merely
    // have taken that back and shown "12345" again.
    QCOMPARE(length->text(), QStringLiteral("100"));

    length->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("9995912"));
    QTest::keyClick(length, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(length->text(), QStringLiteral("99959"));
    QVERIFY(ui(form).VypBut->isEnabled());
    QTest::keyClick(length, Qt::Key_Z, Qt::ControlModifier);
    // Cutting the paste to five characters is part of the same step as the paste, so a single undo
    // restores the 100.
    QCOMPARE(length->text(), QStringLiteral("100"));

    QLineEdit *kpoint = ui(form).kritic->lineEdit();
    kpoint->selectAll();
    QTest::keyClicks(kpoint, QStringLiteral("12"));
    typeText(kpoint, QStringLiteral("\u65E5")); // a character the code page has not
    QCOMPARE(kpoint->text(), QStringLiteral("12?"));
    QVERIFY(!ui(form).VypBut->isEnabled());
    QTest::keyClick(kpoint, Qt::Key_Z, Qt::ControlModifier);
    // The digits and the character turned into "?" count as one run of typing, so one undo brings
    // back the 120 that they replaced.
    QCOMPARE(kpoint->text(), QStringLiteral("120"));
    QVERIFY(ui(form).VypBut->isEnabled()); // the check ran on the undone text
}

void WindowTest::keypadDecimalKeyTypesTheSeparator_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Czech settings, the key giving a full stop")
        << QByteArray("cs_CZ.UTF-8") << int(Qt::Key_Period) << QStringLiteral("100,5");
    QTest::newRow("English settings, the key giving a comma")
        << QByteArray("C.UTF-8") << int(Qt::Key_Comma) << QStringLiteral("100.5");
}

// The keypad's decimal key types the decimal separator of the user's settings, whatever the
// keyboard's layout makes of it; the main keyboard's keys type what they show.
void WindowTest::keypadDecimalKeyTypesTheSeparator() {
    QFETCH(QByteArray, locale);
    QFETCH(int, key);
    QFETCH(QString, typed);
    // The locale is set before the window is made, so that the window starts with the row's
    // separator and needs no locale change event.
    qputenv("LC_ALL", locale);
    auto form = openWindow();
    QVERIFY(form);
    for (QLineEdit *edit : {ui(form).delka, ui(form).kritic->lineEdit()}) {
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("100"));
        // The keypad modifier is what tells this key from the main keyboard's. In the Czech row a
        // full stop arrives and a comma is typed, giving "100,5".
        QTest::keyClick(edit, Qt::Key(key), Qt::KeypadModifier);
        QTest::keyClick(edit, Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(edit->text(), typed);
        // The check has to accept the separator that was typed, not just the box show it.
        QVERIFY(ui(form).VypBut->isEnabled());
    }
    ui(form).delka->selectAll();
    QTest::keyClick(ui(form).delka, Qt::Key(key));
    // Qt's codes for these two keys equal the codes of their characters, so the key converts
    // straight to the text expected.
    QCOMPARE(ui(form).delka->text(), QString(QChar(key)));
    // The last row leaves an English locale behind, which the tests that follow would inherit.
    qputenv("LC_ALL", "cs_CZ.UTF-8");
}

void WindowTest::aStoredPlaceOffTheScreenOpensOnIt_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("far right and below") << QByteArray("5000");
    QTest::newRow("far left and above") << QByteArray("-3000");
}

// A window stored where nobody could reach it opens whole on the screen, and is saved from there.
void WindowTest::aStoredPlaceOffTheScreenOpensOnIt() {
    QFETCH(QByteArray, stored);
    // One number serves as both left and top, so each row puts the window off the screen in both
    // directions.
    QVERIFY(writeFile(settingsPath(), "[nastaven\xED]\r\nlev\xFD okraj okna=" + stored +
                                          "\r\nhorn\xED okraj okna=" + stored + "\r\n"));
    auto form = openWindow();
    QVERIFY(form);
    const QRect screen = form->screen()->availableGeometry();
    // Whole on the screen, but for a border of a few pixels that the platform draws around the
    // window and tells it only once it shows.
    QVERIFY2(screen.adjusted(-4, -4, 4, 4).contains(form->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2").arg(form->x()).arg(form->y())));
    // The place has to be noted before closing. The file must then hold this left edge and not the
    // 5000 or -3000 it was opened with.
    const QPoint opened = form->pos();
    QVERIFY(form->close());
    QVERIFY(fileBytes(settingsPath())
                .contains("lev\xFD okraj okna=" + QByteArray::number(opened.x()) + "\r\n"));
}

// Expands to main, which makes the application before the suite. The class carries Q_OBJECT in a
// source file, so the code that moc generates for it is included below, after the class is
// complete.
WINDOW_TEST_MAIN(WindowTest)

#include "window_test.moc"

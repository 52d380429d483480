// What screen readers get from the window through Qt's accessibility interfaces: the names the
// labels give, the text of the edit boxes by words and sentences, and edits made through them.
#include "window/Unit1.h"
#include "window/application.h"
#include "window/glyph_button.h"

#include "window_test_support.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

// Qt keeps the returned interface in its own cache and owns it, so callers must not delete it. The
// result is null for an object without an interface, and the helpers here use it unchecked.
QAccessibleInterface *accessible(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the labels that name the control (its labelled-by relation).
QStringList labelsOf(QObject *control) {
    QStringList names;
    // The relations come as pairs of interface and relation flags. Filtering by Label gives the
    // objects that label the control, and only their names are kept.
    for (const auto &[label, relation] : accessible(control)->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    return names;
}

// Groups the text with its range so that one QCOMPARE checks all three together. The end is
// exclusive: "b" in "abc" is 1..2.
struct Answer {
    QString text;
    int start = 0;
    int end = 0;
    bool operator==(const Answer &) const = default;
};

Answer textAt(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType boundary) {
    Answer answer;
    answer.text = text->textAtOffset(offset, boundary, &answer.start, &answer.end);
    return answer;
}

} // namespace

namespace QTest {
// QCOMPARE finds this specialization when it prints a mismatch, for example "100" 0..3 with the
// quotes. It frees the result with delete[], so the text must be a qstrdup copy; the temporary
// byte array dies with the statement.
template <> char *toString(const Answer &answer) {
    return qstrdup(QStringLiteral("\"%1\" %2..%3")
                       .arg(answer.text)
                       .arg(answer.start)
                       .arg(answer.end)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Qt Test runs the private slots in the order declared. A slot with a _data partner runs once for
// each row that the partner adds. The tests reach the window through form_.
class AccessibilityTest : public WindowTestSuite {
    Q_OBJECT

public:
    AccessibilityTest() : WindowTestSuite(Opening::window) {}

private slots:
    void marksListsAreToldApartByLabelsNobodySees_data();
    void marksListsAreToldApartByLabelsNobodySees();
    void boxesAreNamedByTheirLabels();
    void mainWindowIsTheApplicationsFrame();
    void textAtTheCaretByWordsAndSentences_data();
    void textAtTheCaretByWordsAndSentences();
    void editsFromAScreenReaderKeepTheTypingRule();
    void pointsBoxTakesNoEdits();
};

void AccessibilityTest::marksListsAreToldApartByLabelsNobodySees_data() {
    // Column names and types must match the QFETCH lines of the test; the list column holds the
    // object name that findChild looks up.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << "prvni"
                           << "První známka za styl";
    QTest::newRow("second") << "druha"
                            << "Druhá známka za styl";
    QTest::newRow("third") << "treti"
                           << "Třetí známka za styl";
}

void AccessibilityTest::marksListsAreToldApartByLabelsNobodySees() {
    QFETCH(QString, list);
    QFETCH(QString, name);
    auto *box = form_->findChild<QComboBox *>(list);
    QVERIFY(box);
    // Comparing whole lists demands exactly one label, so a second or missing one fails. The loop
    // below could not notice a missing label, since it would have nothing to check.
    QCOMPARE(labelsOf(box), QStringList{name});
    for (QLabel *label : form_->findChildren<QLabel *>()) {
        if (label->buddy() == box)
            QVERIFY(!label->isVisible());
    }
}

void AccessibilityTest::boxesAreNamedByTheirLabels() {
    QCOMPARE(accessible(ui(form_).delka)->text(QAccessible::Name), QStringLiteral("Délka skoku :"));
    QCOMPARE(accessible(ui(form_).body)->text(QAccessible::Name), QStringLiteral("Počet bodů :"));
    QCOMPARE(labelsOf(ui(form_).body), QStringList{QStringLiteral("Počet bodů :")});
    QCOMPARE(labelsOf(ui(form_).kritic), QStringList{QStringLiteral("Kritický bod můstku:")});
    // The role stays EditableText although the box is read-only; the state flags carry that
    // difference.
    QCOMPARE(accessible(ui(form_).body)->role(), QAccessible::EditableText);
    QCOMPARE(accessible(ui(form_).body)->text(QAccessible::Value), ui(form_).body->text());
}

void AccessibilityTest::mainWindowIsTheApplicationsFrame() {
    QAccessibleInterface *window = accessible(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Felvora"));
    // A plain top-level widget serves as the counterexample: being a window without a parent must
    // not be enough for the Window role.
    QWidget other;
    QVERIFY(accessible(&other)->role() != QAccessible::Window);
}

void AccessibilityTest::textAtTheCaretByWordsAndSentences_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // The boundary types travel through the table as int, and the test casts them back to the
    // enum.
    constexpr int word = QAccessible::WordBoundary;
    constexpr int sentence = QAccessible::SentenceBoundary;
    // At the very end no word or sentence begins; a screen reader asks so on Ctrl+Right there.
    QTest::newRow("word at the end") << "100" << 3 << word << "" << 3 << 3;
    QTest::newRow("word at the end of a decimal") << "101,5" << 5 << word << "" << 5 << 5;
    QTest::newRow("sentence at the end") << "100" << 3 << sentence << "" << 3 << 3;
    // Negative offsets are special: -1 stands for the text length and -2 for the caret. Both
    // become 3 for "100" here, because the test puts the caret at the end.
    QTest::newRow("end given as -1") << "100" << -1 << word << "" << 3 << 3;
    QTest::newRow("caret at the end, given as -2") << "100" << -2 << word << "" << 3 << 3;
    QTest::newRow("word inside") << "100" << 1 << word << "100" << 0 << 3;
    QTest::newRow("decimal is one word") << "101,5" << 0 << word << "101,5" << 0 << 5;
    QTest::newRow("sentence inside") << "abc" << 0 << sentence << "abc" << 0 << 3;
    QTest::newRow("character inside")
        << "abc" << 1 << int(QAccessible::CharBoundary) << "b" << 1 << 2;
    // Unlike words and sentences, the line is still found from the end: offset 3 in "abc" gives
    // 0..3.
    QTest::newRow("line at the end")
        << "abc" << 3 << int(QAccessible::LineBoundary) << "abc" << 0 << 3;
}

void AccessibilityTest::textAtTheCaretByWordsAndSentences() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, found);
    QFETCH(int, start);
    QFETCH(int, end);
    ui(form_).delka->setText(text);
    // Fixes the caret after the last character with nothing selected, which the -2 row relies on.
    ui(form_).delka->end(false);
    QAccessibleTextInterface *box = accessible(ui(form_).delka)->textInterface();
    QVERIFY(box);
    // The parentheses around Answer keep the macro from splitting its braces at the commas.
    QCOMPARE(textAt(box, offset, static_cast<QAccessible::TextBoundaryType>(boundary)),
             (Answer{found, start, end}));
}

void AccessibilityTest::editsFromAScreenReaderKeepTheTypingRule() {
    QAccessibleInterface *length = accessible(ui(form_).delka);
    QAccessibleEditableTextInterface *editable = length->editableTextInterface();
    QVERIFY(editable);
    // Five characters at most, as typed; the input check runs on the change.
    editable->replaceText(0, 3, QStringLiteral("abcdefg"));
    QCOMPARE(ui(form_).delka->text(), QStringLiteral("abcde"));
    QVERIFY(!ui(form_).VypBut->isEnabled());
    // Setting the value replaces the whole text, and the input check runs again, so a valid number
    // enables the button.
    length->setText(QAccessible::Value, QStringLiteral("105"));
    QCOMPARE(ui(form_).delka->text(), QStringLiteral("105"));
    QVERIFY(ui(form_).VypBut->isEnabled());
    // The end offset is exclusive: 2..3 removes just the "5" of "105". The insertion at 2 then
    // gives "102,5", which exactly fills the five characters.
    editable->deleteText(2, 3);
    QCOMPARE(ui(form_).delka->text(), QStringLiteral("10"));
    editable->insertText(2, QStringLiteral("2,5"));
    QCOMPARE(ui(form_).delka->text(), QStringLiteral("102,5"));
    // An empty range deletes nothing.
    editable->deleteText(1, 1);
    QCOMPARE(ui(form_).delka->text(), QStringLiteral("102,5"));

    // The K-point box reports what a screen reader types into it as an edit, too.
    QAccessibleEditableTextInterface *kpoint =
        accessible(ui(form_).kritic->lineEdit())->editableTextInterface();
    QVERIFY(kpoint);
    kpoint->replaceText(0, 3, QStringLiteral("x"));
    QCOMPARE(ui(form_).kritic->currentText(), QStringLiteral("x"));
    QVERIFY(!ui(form_).VypBut->isEnabled());
}

void AccessibilityTest::pointsBoxTakesNoEdits() {
    // Return in the length box fills in the points, giving the box a known text that the refused
    // edits must leave alone.
    QTest::keyClick(ui(form_).delka, Qt::Key_Return);
    QCOMPARE(ui(form_).body->text(), QStringLiteral("90,0"));
    QAccessibleInterface *points = accessible(ui(form_).body);
    QVERIFY(points->state().readOnly);
    QVERIFY(!points->state().editable);
    // The interface must exist even for the read-only box, as it is used unchecked. Range 0..4
    // covers all of "90,0"; the next line tries the other route, setting the value.
    points->editableTextInterface()->replaceText(0, 4, QStringLiteral("99"));
    points->setText(QAccessible::Value, QStringLiteral("99"));
    QCOMPARE(ui(form_).body->text(), QStringLiteral("90,0"));
}

// The moc file included below is needed because the Q_OBJECT class is defined in a source file,
// not a header.
WINDOW_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"

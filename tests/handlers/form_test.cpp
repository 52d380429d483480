// The form without any window, over a view that is a table: what FormCreate loads and shows,
// what zmena and Vypocist give the view, what Enter and a close do, when a failure reaches the
// error box, and the typing rule.
#include "handlers/error_box.h"
#include "handlers/form.h"
#include "handlers/typing.h"
#include "scoring/number_text.h"
#include "scoring/score.h"

#include "handlers_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace handlers_test;
using handlers::Form;
using layout::body;
using layout::delka;
using layout::druha;
using layout::kritic;
using layout::prvni;
using layout::treti;
using layout::VypBut;

// What a first run leaves, in Windows-1250 with CRLF line ends.
const std::string firstRunFile = "[nastaven\xED]\r\nlev\xFD okraj okna=150\r\n"
                                 "horn\xED okraj okna=80\r\nkritick\xFD bod=120\r\n"
                                 "d\xE9lka=100\r\n";

// Each test gets its own instance, and with it a new folder, a new table and a new form, so no
// settings file or text carries over from one test to the next.
class FormTest : public ::testing::Test {
protected:
    // The window as a user leaves it: at a place, with a K-point and a length.
    void leave(int left, int top, const char *kpoint, const char *length) {
        view.position = {left, top};
        view.texts[kritic] = kpoint;
        view.texts[delka] = length;
    }

    // The order of these three members matters. They are built from top to bottom, so the fresh
    // folder is already the working directory and the view exists when the form is made from it;
    // they are destroyed in reverse, so the form goes before the view it was given and before the
    // folder.
    TemporaryWorkingDirectory dir;
    FakeView view;
    Form form{view};
};

// The table forgets its selection whenever a text is shown, so finding the length selected at the
// end also proves that FormCreate selects it after its last showText.
TEST_F(FormTest, FirstRunShowsTheDefaultsWithTheLengthSelectedAndTheButtonEnabled) {
    form.FormCreate();
    EXPECT_EQ(view.position.left, 150);
    EXPECT_EQ(view.position.top, 80);
    EXPECT_EQ(view.texts[kritic], "120");
    EXPECT_EQ(view.texts[delka], "100");
    for (const auto list : layout::marksLists)
        EXPECT_EQ(view.texts[list], "20");
    EXPECT_TRUE(view.enabled[VypBut]);
    // Typing at start replaces the length rather than going in front of it.
    EXPECT_EQ(view.selected, delka);
    EXPECT_EQ(form.adresar, dir.path());
    // An assertion that ends the test here, because the next line dereferences soubor.
    ASSERT_TRUE(form.soubor);
    EXPECT_EQ(form.soubor->FileName(), dir.settingsPath());
    EXPECT_FALSE(fs::exists(dir.settingsPath())); // nothing is made before the first save
    EXPECT_TRUE(view.failures.empty());
}

// One settings file, byte for byte, and what the form must show after loading it.
struct StoredCase {
    const char *name;
    std::string file;
    int left, top;
    const char *kpoint;
    const char *length;
    bool enabled; // the button, after the check on the loaded texts
};

// FormTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StoredValues : public FormTest, public ::testing::WithParamInterface<StoredCase> {};

// The file has to be written before FormCreate, which does the loading. The button starts disabled
// in the table, so the cases that expect it enabled prove that the check ran on the loaded texts.
TEST_P(StoredValues, AreShownUncheckedAndTheCheckRunsOnThem) {
    const StoredCase &c = GetParam();
    writeBytes(dir.settingsPath(), c.file);
    form.FormCreate();
    EXPECT_EQ(view.position.left, c.left);
    EXPECT_EQ(view.position.top, c.top);
    EXPECT_EQ(view.texts[kritic], c.kpoint);
    EXPECT_EQ(view.texts[delka], c.length);
    EXPECT_EQ(view.enabled[VypBut], c.enabled);
    EXPECT_EQ(view.selected, delka);
    EXPECT_EQ(bytesOf(dir.settingsPath()), c.file); // loading writes nothing
}

// Each value falls back on its own: in the second case the left edge stays -40 while the top, abc,
// becomes the default 80. The K-point and the length are texts and stay as stored, even abc or an
// empty one, and it is the check that then disables the button. A key that is missing gives its
// default, but a key with nothing after the equals sign gives an empty text. A stored length of
// nine characters is not cut, although typing stops at five.
INSTANTIATE_TEST_SUITE_P(
    Form, StoredValues,
    ::testing::Values(
        StoredCase{"all_four",
                   "[nastaven\xED]\r\nlev\xFD okraj okna=300\r\nhorn\xED okraj okna=200\r\n"
                   "kritick\xFD bod=90\r\nd\xE9lka=98,5\r\n",
                   300, 200, "90", "98,5", true},
        StoredCase{"negative_left_and_no_number_top",
                   "[nastaven\xED]\r\nlev\xFD okraj okna=-40\r\nhorn\xED okraj okna=abc\r\n", -40,
                   80, "120", "100", true},
        StoredCase{"texts_that_are_no_numbers_and_an_empty_length",
                   "[nastaven\xED]\r\nkritick\xFD bod=abc\r\nd\xE9lka=\r\n", 150, 80, "abc", "",
                   false},
        StoredCase{"a_length_longer_than_the_typing_limit",
                   "[nastaven\xED]\r\nd\xE9lka=123456789\r\n", 150, 80, "120", "123456789", true},
        StoredCase{"another_section_only", "[jin\xE9]\r\nd\xE9lka=5\r\n", 150, 80, "120", "100",
                   true}),
    [](const auto &info) { return std::string(info.param.name); });

// zmena passes the view's texts and its separator to the check, enables the button by its
// verdict and keeps the probe value of a passed check in vysledek; a failed one keeps the old.
struct ChangeCase {
    const char *name;
    const char *kpoint;
    const char *length;
    const char *separator;
};

class Change : public FormTest, public ::testing::WithParamInterface<ChangeCase> {};

// The expected verdict comes from scoring::check itself, so this test covers how zmena passes
// values on, not the arithmetic.
TEST_P(Change, EnablesTheButtonByTheCheckAndKeepsItsProbe) {
    const ChangeCase &c = GetParam();
    view.texts[kritic] = c.kpoint;
    view.texts[delka] = c.length;
    view.decimalSeparator = c.separator;
    // Enabled beforehand, so that a failed check has to turn the button off and cannot pass by
    // leaving it alone.
    view.enabled[VypBut] = true;
    // A marker for the old value: after a failed check value_or(-1) expects exactly this number to
    // be still there.
    form.vysledek = -1;
    form.zmena();
    const auto probe = scoring::check(c.kpoint, c.length, c.separator);
    EXPECT_EQ(view.enabled[VypBut], probe.has_value());
    EXPECT_EQ(form.vysledek, probe.value_or(-1));
}

INSTANTIATE_TEST_SUITE_P(Form, Change,
                         ::testing::Values(ChangeCase{"usable", "120", "100", ","},
                                           ChangeCase{"decimal_comma", "120", "98,5", ","},
                                           ChangeCase{"comma_under_a_full_stop", "120", "98,5",
                                                      "."},
                                           ChangeCase{"full_stop", "120", "98.5", "."},
                                           ChangeCase{"k_point_no_number", "abc", "100", ","},
                                           ChangeCase{"empty_length", "120", "", ","}),
                         [](const auto &info) { return std::string(info.param.name); });

// The same length, 98,5, passes under a comma and fails under a full stop. The results are written
// out here, whereas Change takes them from scoring::check, so an error in the check's use of the
// separator shows up in this test.
TEST_F(FormTest, TheSeparatorDecidesWhichLengthIsANumber) {
    view.texts[kritic] = "120";
    view.texts[delka] = "98,5";
    view.decimalSeparator = ",";
    form.zmena();
    EXPECT_TRUE(view.enabled[VypBut]);
    view.decimalSeparator = ".";
    form.zmena();
    EXPECT_FALSE(view.enabled[VypBut]);
}

// Vypocist reads the five inputs and the separator from the view, shows the points text and
// keeps the total, the score's own bits.
struct ScoreCase {
    const char *name;
    const char *length;
    const char *kpoint;
    const char *marks[3];
    const char *separator;
    const char *points;
};

class Score : public FormTest, public ::testing::WithParamInterface<ScoreCase> {};

// The points text is compared with a fixed string, the total with a direct call of scoring::score
// on the same texts.
TEST_P(Score, ShowsThePointsAndKeepsTheTotal) {
    const ScoreCase &c = GetParam();
    view.texts[delka] = c.length;
    view.texts[kritic] = c.kpoint;
    view.texts[prvni] = c.marks[0];
    view.texts[druha] = c.marks[1];
    view.texts[treti] = c.marks[2];
    view.decimalSeparator = c.separator;
    form.Vypocist();
    EXPECT_EQ(view.texts[body], c.points);
    // Here the length comes before the K-point, while scoring::check takes the K-point first. All
    // the arguments are texts, so a swap would compile and show up only in the numbers.
    EXPECT_EQ(form.vysledek,
              scoring::score(c.length, c.kpoint, c.marks[0], c.marks[1], c.marks[2], c.separator));
}

// The expected points fit 60 plus the three marks, less 1.5 for each unit the length falls short
// of the K-point. For 105 on 120 with 19, 18,5 and 18 that is 60 - 22.5 + 55.5 = 93. The last case
// gives 60 - 29.25 + 58.5 = 89.25 and is shown as 89.3, so the text is rounded to one decimal and
// carries the separator of the view.
INSTANTIATE_TEST_SUITE_P(
    Form, Score,
    ::testing::Values(ScoreCase{"on_the_k_point", "120", "120", {"20", "20", "20"}, ",", "120,0"},
                      ScoreCase{
                          "each_mark_its_own", "105", "120", {"19", "18,5", "18"}, ",", "93,0"},
                      ScoreCase{"full_stop", "100.5", "120", {"20", "18.5", "20"}, ".", "89.3"}),
    [](const auto &info) { return std::string(info.param.name); });

// A failing calculation reaches the error box, with its full stop, and leaves the points and
// vysledek as they were.
TEST_F(FormTest, AFailingCalculationShowsTheErrorBoxAndKeepsThePoints) {
    view.texts[delka] = "100";
    view.texts[kritic] = "120";
    view.texts[prvni] = "20";
    view.texts[druha] = "abc";
    view.texts[treti] = "20";
    view.texts[body] = "90,0";
    // Without this Enter would calculate nothing, as the button_disabled case of Enter shows, and
    // the failure would never arise.
    view.enabled[VypBut] = true;
    form.vysledek = 90;
    // The key counts as taken even though the calculation fails, and the exception does not leave
    // enterPressed.
    EXPECT_TRUE(form.enterPressed(false));
    EXPECT_EQ(view.failures,
              std::vector<std::string>{"'abc' is not a valid floating point value."});
    EXPECT_EQ(view.texts[body], "90,0");
    EXPECT_EQ(form.vysledek, 90);
}

struct EnterCase {
    const char *name;
    bool withModifier;
    bool listOpen;
    bool buttonEnabled;
    bool taken;      // the form took the key
    bool calculated; // the points appeared
};

class Enter : public FormTest, public ::testing::WithParamInterface<EnterCase> {};

// The points text is empty in a fresh table, so an empty text afterwards means that nothing was
// calculated. With these inputs a calculation gives 60 - 30 + 60 = 90.
TEST_P(Enter, IsTheDefaultButtonsUnlessAListOrAModifierTakesIt) {
    const EnterCase &c = GetParam();
    view.texts[delka] = "100";
    view.texts[kritic] = "120";
    for (const auto list : layout::marksLists)
        view.texts[list] = "20";
    view.aListOpen = c.listOpen;
    view.enabled[VypBut] = c.buttonEnabled;
    EXPECT_EQ(form.enterPressed(c.withModifier), c.taken);
    EXPECT_EQ(view.texts[body], c.calculated ? "90,0" : "");
}

// A disabled button still takes the key but calculates nothing; with a modifier or an open list
// the form leaves the key to others.
INSTANTIATE_TEST_SUITE_P(
    Form, Enter,
    ::testing::Values(EnterCase{"plain", false, false, true, true, true},
                      EnterCase{"button_disabled", false, false, false, true, false},
                      EnterCase{"shift_ctrl_or_alt", true, false, true, false, false},
                      EnterCase{"a_list_open", false, true, true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FormTest, CloseWritesTheFourKeysInOrderInOneSave) {
    form.FormCreate();
#ifndef _WIN32
    // Made after FormCreate, so that the count covers the close alone.
    const SavesWatch watch(dir.path(), "Felvora.ini");
#endif
    EXPECT_TRUE(form.closeRequested());
    EXPECT_EQ(bytesOf(dir.settingsPath()), firstRunFile);
#ifndef _WIN32
    // Four keys, one replaced file: a save for each key would count four. Calling saves() reads
    // the pending events away, so a second call would start again from zero.
    EXPECT_EQ(watch.saves(), 1);
#endif
    EXPECT_EQ(form.exitStatus(), 0);
    EXPECT_TRUE(view.failures.empty());
    EXPECT_TRUE(view.lines.empty());
}

// FormClose itself lets the refusal out as an exception; turning it into a box or a line is left
// to closeRequested and sessionEnding, tested below. The file stays readable, so FormCreate can
// still load it.
TEST_F(FormTest, FormCloseThrowsARefusalAndLeavesTheFileIntact) {
    const std::string before = "[jin\xE9]\r\nx=1\r\n";
    writeBytes(dir.settingsPath(), before);
    makeReadOnly(dir.settingsPath());
    form.FormCreate();
    leave(1, 2, "95", "105");
    try {
        form.FormClose();
        // Without this a FormClose that returned normally would slip past the catch and pass.
        FAIL() << "the save was not refused";
    } catch (const settings::WriteRefused &refusal) {
        // The exception's text has no full stop; the error box adds it, as the next test shows.
        EXPECT_EQ(std::string(refusal.what()), "Unable to write to " + dir.settingsPath().string());
    }
    EXPECT_EQ(bytesOf(dir.settingsPath()), before);
}

// The first refusal reaches the error box and the window stays; a close after it ends the window
// whether or not the file takes the save, so that a user is never trapped. Ended unsaved, the
// program says why in one line and ends with status 1.
TEST_F(FormTest, AfterARefusalTheNextCloseEndsTheWindowUnsavedWithStatusOne) {
    fs::create_directory(dir.settingsPath()); // a folder where the file should be
    form.FormCreate();
    const std::string refusal = "Unable to write to " + dir.settingsPath().string();
    EXPECT_FALSE(form.closeRequested());
    EXPECT_EQ(view.failures, std::vector<std::string>{refusal + "."});
    // A refused save does not yet count as unsaved settings: the flag and the exit status change
    // when the window ends without a save.
    EXPECT_TRUE(form.settingsSaved()); // the window goes on
    EXPECT_EQ(form.exitStatus(), 0);

    EXPECT_TRUE(form.closeRequested());
    EXPECT_EQ(view.failures.size(), 1u); // no second box
    // The line for whoever started the program carries the same refusal text as the box, with
    // another ending.
    EXPECT_EQ(view.lines, std::vector<std::string>{refusal + "; the settings were not saved."});
    EXPECT_FALSE(form.settingsSaved());
    EXPECT_EQ(form.exitStatus(), 1);
    EXPECT_TRUE(fs::is_directory(dir.settingsPath()));
}

// The second close tries the save again instead of giving up because of the earlier refusal.
// Removing the folder that stood in the file's place lets it succeed, and the status stays 0.
TEST_F(FormTest, ACloseAfterARefusalSavesWhenTheFileTakesItAgain) {
    fs::create_directory(dir.settingsPath());
    form.FormCreate();
    EXPECT_FALSE(form.closeRequested());
    fs::remove(dir.settingsPath());
    EXPECT_TRUE(form.closeRequested());
    EXPECT_EQ(form.exitStatus(), 0);
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(bytesOf(dir.settingsPath()), firstRunFile);
}

TEST_F(FormTest, SessionEndSavesAsACloseDoes) {
    form.FormCreate();
    form.sessionEnding();
    EXPECT_EQ(bytesOf(dir.settingsPath()), firstRunFile);
    EXPECT_EQ(form.exitStatus(), 0);
}

// Unlike a close, the end of a session gives no second chance: the first refusal already goes to
// the line and sets status 1.
TEST_F(FormTest, SessionEndTellsOfARefusalInALineAndEndsWithStatusOne) {
    const std::string before = "[jin\xE9]\r\nx=1\r\n";
    writeBytes(dir.settingsPath(), before);
    makeReadOnly(dir.settingsPath());
    form.FormCreate();
    form.sessionEnding();
    const std::string refusal = "Unable to write to " + dir.settingsPath().string();
    EXPECT_TRUE(view.failures.empty()); // nobody would answer a box
    EXPECT_EQ(view.lines, std::vector<std::string>{refusal + "; the settings were not saved."});
    EXPECT_EQ(form.exitStatus(), 1);
    EXPECT_EQ(bytesOf(dir.settingsPath()), before);
}

// The file is changed and the form is given other values after the close, so a second save would
// overwrite the edited bytes and be noticed.
TEST_F(FormTest, SessionEndAfterAClosedWindowSavesNothingMore) {
    form.FormCreate();
    EXPECT_TRUE(form.closeRequested());
    const std::string edited = "[nastaven\xED]\r\nd\xE9lka=7\r\n"; // another program's save
    writeBytes(dir.settingsPath(), edited);
    leave(1, 2, "3", "4");
    form.sessionEnding();
    EXPECT_EQ(bytesOf(dir.settingsPath()), edited);
}

struct FullStopCase {
    const char *name;
    const char *message;
    const char *shown;
};

class FullStop : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStop, IsAppendedOnlyWhereNeeded) {
    EXPECT_EQ(handlers::withFullStop(GetParam().message), GetParam().shown);
}

// In these cases the last character decides by its place in the character order: a blank, a
// bracket, a minus and the full stop itself sort no higher than the full stop and get none, while
// a slash, just above it, and letters do. An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    ErrorBox, FullStop,
    ::testing::Values(FullStopCase{"letter", "Floating point overflow", "Floating point overflow."},
                      FullStopCase{"full_stop", "Done.", "Done."},
                      FullStopCase{"bracket", "(x)", "(x)"}, FullStopCase{"minus", "-", "-"},
                      FullStopCase{"blank", "a ", "a "},
                      FullStopCase{"slash_sorts_above", "a/", "a/."},
                      FullStopCase{"accented_letter", "d\xC3\xA9lka", "d\xC3\xA9lka."},
                      FullStopCase{"empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct TypingCase {
    const char *name;
    std::u16string inserted;
    std::size_t length;   // of the box's text before
    std::size_t replaced; // selected characters the insertion replaces
    int limit;
    std::u16string accepted;
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

// Room is the limit less what stays of the old text. With a limit of five, replacing all three
// characters leaves room for five, so 105 goes in whole, while a paste of 9995912 into an empty
// box is cut to 99959. A text already over the limit may keep its length: of nine characters one
// is replaced, and one is accepted.
TEST_P(Typing, ShapesWhatGoesIn) {
    const TypingCase &c = GetParam();
    EXPECT_EQ(handlers::typing::accepted(c.inserted, c.length, c.replaced, c.limit), c.accepted);
}

constexpr int lengthLimit = layout::lengthLimit;
constexpr int noLimit = layout::noLimit;

// The text is cut at the first line break, CR or LF, so a break at the start leaves nothing. A
// character outside Windows-1250 becomes a question mark; a surrogate pair gives one mark, not
// two, and so does half a pair on its own.
INSTANTIATE_TEST_SUITE_P(
    Form, Typing,
    ::testing::Values(
        TypingCase{"a_digit", u"7", 3, 0, lengthLimit, u"7"},
        TypingCase{"a_sixth_character", u"7", 5, 0, lengthLimit, u""},
        TypingCase{"over_the_selection", u"105", 3, 3, lengthLimit, u"105"},
        TypingCase{"what_fits_of_a_paste", u"9995912", 0, 0, lengthLimit, u"99959"},
        TypingCase{"a_loaded_longer_text_keeps_its_length", u"7", 9, 1, lengthLimit, u"7"},
        TypingCase{"no_limit", u"1234567", 5, 0, noLimit, u"1234567"},
        TypingCase{"spreadsheet_cell", u"105\n", 0, 0, lengthLimit, u"105"},
        TypingCase{"cr_lf", u"98,5\r\n", 0, 0, lengthLimit, u"98,5"},
        TypingCase{"lone_cr", u"7\r8", 0, 0, lengthLimit, u"7"},
        TypingCase{"line_break_first", u"\n105", 0, 0, lengthLimit, u""},
        TypingCase{"czech_letters", u"Skoky \u010Cu\u010Dice", 0, 0, noLimit,
                   u"Skoky \u010Cu\u010Dice"},
        TypingCase{"beyond_the_code_page", u"\u65E5\u672C\u017E", 0, 0, noLimit, u"??\u017E"},
        TypingCase{"a_surrogate_pair_as_one", u"\U0001F3BF1", 0, 0, lengthLimit, u"?1"},
        TypingCase{"a_lone_half_of_a_pair", u"\xDC00", 0, 0, lengthLimit, u"?"}),
    [](const auto &info) { return std::string(info.param.name); });

// From 20 to 0 in halves makes 41 entries, with 20 - i/2 at index i, so index 39 holds 0.5. Whole
// marks carry no decimals. The size is asserted first because the lines after it index the list.
TEST(Layout, MarksListIsTwentyDownToZeroInHalvesWithTheSeparator) {
    const auto marks = layout::marks(",");
    ASSERT_EQ(marks.size(), 41u);
    EXPECT_EQ(marks[0], "20");
    EXPECT_EQ(marks[1], "19,5");
    EXPECT_EQ(marks[40], "0");
    EXPECT_EQ(layout::marks(".")[39], "0.5");
}

} // namespace

// The form without any window or file, over a view that is a table and a store in memory: what
// FormCreate loads and shows, what each event runs, what zmena and Vypocist give the view, what
// Enter and a close do, when a failure reaches the error box, the typing rule, the messages and
// the command line.
#include "form/command_line.h"
#include "form/form.h"
#include "form/messages.h"
#include "form/typing.h"

#include "form_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace form_test;
using form::Form;
using layout::body;
using layout::delka;
using layout::druha;
using layout::kritic;
using layout::Label1;
using layout::prvni;
using layout::treti;
using layout::VypBut;

// What a first run leaves, in Windows-1250 with CRLF line ends.
const std::string firstRunFile = "[nastaven\xED]\r\nlev\xFD okraj okna=150\r\n"
                                 "horn\xED okraj okna=80\r\nkritick\xFD bod=120\r\n"
                                 "d\xE9lka=100\r\n";

// Google Test builds a new fixture for each test, so no text, save count or refusal carries over
// from one test to the next. The form meets the view only in FormCreate, so a test calls create()
// before it sends any event.
class FormTest : public ::testing::Test {
protected:
    // The window as a user leaves it: at a place, with a K-point and a length.
    void leave(int left, int top, const char *kpoint, const char *length) {
        // These go straight into the view without an event, so the check does not run on them; the
        // form reads them when it saves.
        view.position = {left, top};
        view.texts[kritic] = kpoint;
        view.texts[delka] = length;
    }

    // The bytes are put in the store directly, which leaves its count of saves at 0. The empty
    // default stands for a first run, with no settings yet.
    void create(std::string file = {}) {
        store.bytes = std::move(file);
        form.FormCreate(view);
    }

    FakeView view;
    MemoryStore store;
    // Declared after the store because members are built in order and destroyed in reverse: the
    // form works on this same store for its whole life, as the tests that switch `refusing` later
    // rely on.
    Form form{store};
};

// With nothing stored, each value falls back to its own default, and the check that FormCreate
// runs on 120 and 100 passes, which enables the button.
TEST_F(FormTest, FirstRunShowsTheDefaultsWithTheLengthSelectedAndTheButtonEnabled) {
    EXPECT_FALSE(view.enabled[VypBut]); // until the first check
    create();
    EXPECT_EQ(view.position.left, 150);
    EXPECT_EQ(view.position.top, 80);
    EXPECT_EQ(view.texts[kritic], "120");
    EXPECT_EQ(view.texts[delka], "100");
    for (const auto list : layout::marksLists) {
        EXPECT_EQ(view.texts[list], "20");
        // An ASSERT, since the next line reads item 1 and a shorter list would be read past its
        // end. The 41 items are 20 down to 0 in halves: 20 * 2 + 1.
        ASSERT_EQ(view.items[list].size(), 41u);
        EXPECT_EQ(view.items[list][1], "19,5");
    }
    EXPECT_TRUE(view.enabled[VypBut]);
    // Typing at start replaces the length rather than going in front of it.
    EXPECT_EQ(view.selected, delka);
    EXPECT_EQ(store.saves, 0); // nothing is made before the first save
    EXPECT_TRUE(view.failures.empty());
}

// One settings file and what the window must show for it. The file is given in raw bytes, the
// expected texts in UTF-8, so a case covers the decoding too.
struct StoredCase {
    const char *name;
    std::string file;
    int left, top;
    const char *kpoint;
    const char *length;
    bool enabled; // the button, after the check on the loaded texts
};

// FormTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in Test a second time.
class StoredValues : public FormTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, AreShownUncheckedAndTheCheckRunsOnThem) {
    const StoredCase &c = GetParam();
    // create() takes a copy, so c.file is still whole for the comparison at the end.
    create(c.file);
    EXPECT_EQ(view.position.left, c.left);
    EXPECT_EQ(view.position.top, c.top);
    EXPECT_EQ(view.texts[kritic], c.kpoint);
    EXPECT_EQ(view.texts[delka], c.length);
    EXPECT_EQ(view.enabled[VypBut], c.enabled);
    EXPECT_EQ(view.selected, delka);
    EXPECT_EQ(store.bytes, c.file); // loading writes nothing
}

// A key that is missing, or a place that is no number, gives way to its default alone: top "abc"
// becomes 80 while left keeps -40. "$20" is read as hexadecimal, 2 * 16 = 32. The K-point and the
// length are texts and are shown as stored, even "abc" or an empty one; there the check leaves the
// button disabled. A key counts only in its own section, so the length 5 under another one is
// passed over for 100.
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
        StoredCase{"hexadecimal_left", "[nastaven\xED]\r\nlev\xFD okraj okna=$20\r\n", 32, 80,
                   "120", "100", true},
        StoredCase{"texts_that_are_no_numbers_and_an_empty_length",
                   "[nastaven\xED]\r\nkritick\xFD bod=abc\r\nd\xE9lka=\r\n", 150, 80, "abc", "",
                   false},
        StoredCase{"a_length_longer_than_the_typing_limit",
                   "[nastaven\xED]\r\nd\xE9lka=123456789\r\n", 150, 80, "120", "123456789", true},
        StoredCase{"utf8_with_its_mark",
                   "\xEF\xBB\xBF[nastaven\xC3\xAD]\r\nkritick\xC3\xBD bod=K\xC5\xAF\r\n", 150, 80,
                   "K\xC5\xAF", "100", false},
        StoredCase{"another_section_only", "[jin\xE9]\r\nd\xE9lka=5\r\n", 150, 80, "120", "100",
                   true}),
    [](const auto &info) { return std::string(info.param.name); });

// Left 5000 is brought back to 1062, which leaves 1280 - 1062 = 218 for the window up to the right
// edge, and top -3000 becomes 0. The close then stores the corrected 1062, not the 5000 that was
// read.
TEST_F(FormTest, AStoredPlaceOffEveryScreenOpensWholeOnTheNearestAndIsSavedFromThere) {
    view.desktop = {{0, 0, 1280, 1024}};
    create("[nastaven\xED]\r\nlev\xFD okraj okna=5000\r\nhorn\xED okraj okna=-3000\r\n");
    EXPECT_EQ(view.position, (form::Position{1062, 0}));
    EXPECT_TRUE(form.closeAsked());
    EXPECT_EQ(settings::rememberedIn(store.bytes).left, 1062);
}

// Typing into a marks list chooses the mark typed and runs the check, as a choice does.
TEST_F(FormTest, TypingInAMarksListChoosesTheMarkTyped) {
    create();
    // Set without an event, so the button stays enabled from create() until typing in a list runs
    // the check.
    view.texts[delka] = "abc";
    form.typedInList(druha, "1", 0);
    form.typedInList(druha, "8", 300);
    // "18" is chosen although "18,5" stands above it in the descending list and begins with the
    // same characters, so taking the first item with that beginning would fail here.
    EXPECT_EQ(view.texts[druha], "18");
    EXPECT_FALSE(view.enabled[VypBut]); // the check ran
    // The comma joins the characters before it, and "18," fits "18,5" alone. The last argument
    // grows from call to call, and steps of 300 still count as one piece of typing.
    form.typedInList(druha, ",", 600);
    EXPECT_EQ(view.texts[druha], "18,5");
    form.typedInList(kritic, "9", 700); // the K-point box is typed into, not searched
    EXPECT_EQ(view.texts[kritic], "120");
}

// zmena passes the view's texts and the separator to the check, enables the button by its
// verdict and keeps the probe value of a passed check, 1 / sqrt(K) + sqrt(length), in vysledek;
// a failed one keeps the old.
struct ChangeCase {
    const char *name;
    const char *kpoint;
    const char *length;
    const char *separator;
    bool enabled;
    double vysledek;
};

class Change : public FormTest, public ::testing::WithParamInterface<ChangeCase> {};

// The expected vysledek of a failed check is the -1 set below, which no passed check can give, as
// 1 / sqrt(K) + sqrt(length) is above zero.
TEST_P(Change, EnablesTheButtonByTheCheckAndKeepsItsProbe) {
    const ChangeCase &c = GetParam();
    // Set before create(), so that the marks lists are filled with the same separator that the
    // check uses.
    view.decimalSeparator = c.separator;
    create();
    view.texts[kritic] = c.kpoint;
    view.texts[delka] = c.length;
    // The check inside create() has already stored a probe for 120 and 100, so the mark goes in
    // after it and just before the event under test.
    form.vysledek = -1;
    form.edited(delka);
    EXPECT_EQ(view.enabled[VypBut], c.enabled);
    EXPECT_EQ(form.vysledek, c.vysledek);
}

// Worked out: 4 and 100 give 0.5 + 10 = 10.5; 16 and 2,25 give 0.25 + 1.5 = 1.75; 4 and 6.25 give
// 0.5 + 2.5 = 3. These values are exact in binary, so EXPECT_EQ can compare the doubles; a new
// case needs such numbers too, or a tolerance.
INSTANTIATE_TEST_SUITE_P(
    Form, Change,
    ::testing::Values(ChangeCase{"usable", "4", "100", ",", true, 10.5},
                      ChangeCase{"decimal_comma", "16", "2,25", ",", true, 1.75},
                      ChangeCase{"comma_under_a_full_stop", "4", "2,25", ".", false, -1},
                      ChangeCase{"full_stop", "4", "6.25", ".", true, 3},
                      ChangeCase{"k_point_no_number", "abc", "100", ",", false, -1},
                      ChangeCase{"empty_length", "100", "", ",", false, -1}),
    [](const auto &info) { return std::string(info.param.name); });

// Which of the user's events run the check: decided by the control's kind, not by the window.
struct EventCase {
    const char *name;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing.
    void (*event)(Form &);
    bool checked;
};

class Event : public FormTest, public ::testing::WithParamInterface<EventCase> {};

// create() leaves the button enabled, and "abc" enters the view without an event. The button
// therefore goes off exactly when the event runs the check, which is why the expectation is the
// negation of `checked`.
TEST_P(Event, RunsTheCheckForTheInputsOnly) {
    create();
    view.texts[delka] = "abc"; // the check would disable the button
    GetParam().event(form);
    EXPECT_EQ(view.enabled[VypBut], !GetParam().checked);
}

// The last case picks index 41 in a list whose indices run from 0 to 40: a choice one past the end
// must be ignored, without running the check.
INSTANTIATE_TEST_SUITE_P(
    Form, Event,
    ::testing::Values(EventCase{"length_edited", [](Form &f) { f.edited(delka); }, true},
                      EventCase{"k_point_edited", [](Form &f) { f.edited(kritic); }, true},
                      EventCase{"k_point_chosen", [](Form &f) { f.chosen(kritic, 6); }, true},
                      EventCase{"mark_chosen", [](Form &f) { f.chosen(druha, 3); }, true},
                      EventCase{"a_label", [](Form &f) { f.edited(Label1); }, false},
                      EventCase{"the_points", [](Form &f) { f.edited(body); }, false},
                      EventCase{"no_such_item", [](Form &f) { f.chosen(prvni, 41); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The field starts as "abc", so a check that ran before the chosen item was copied into it would
// see the old text and disable the button. The length is a number, which leaves the verdict to the
// K-point.
TEST_F(FormTest, AChosenKPointIsInTheFieldBeforeTheCheckRunsOnIt) {
    create();
    view.texts[delka] = "116";
    view.texts[kritic] = "abc";
    form.chosen(kritic, 5);
    EXPECT_EQ(view.texts[kritic], "116");
    EXPECT_TRUE(view.enabled[VypBut]);
}

// Vypocist reads the five inputs from the view, shows the points text and keeps the total.
struct ScoreCase {
    // `points` is the text shown, with one decimal and the case's separator; `total` is the value
    // kept, before that rounding.
    const char *name;
    const char *length;
    const char *kpoint;
    const char *marks[3];
    const char *separator;
    const char *points;
    double total;
};

class Score : public FormTest, public ::testing::WithParamInterface<ScoreCase> {};

// Vypocist is called directly, past the button and its check, so the result depends on the view's
// texts alone.
TEST_P(Score, ShowsThePointsAndKeepsTheTotal) {
    const ScoreCase &c = GetParam();
    view.decimalSeparator = c.separator;
    create();
    view.texts[delka] = c.length;
    view.texts[kritic] = c.kpoint;
    view.texts[prvni] = c.marks[0];
    view.texts[druha] = c.marks[1];
    view.texts[treti] = c.marks[2];
    form.Vypocist();
    EXPECT_EQ(view.texts[body], c.points);
    EXPECT_EQ(form.vysledek, c.total);
}

// For the K-point 120 the totals fit 60 less 1.5 for each unit of length short of it, plus the
// marks: 105 gives 60 - 22.5 = 37.5, and 37.5 + 19 + 18.5 + 18 = 93. In the last case 60 - 29.25 +
// 58.5 = 89.25, an exact half that is shown as 89.3; rounding half to even would show 89.2.
INSTANTIATE_TEST_SUITE_P(
    Form, Score,
    ::testing::Values(
        ScoreCase{"on_the_k_point", "120", "120", {"20", "20", "20"}, ",", "120,0", 120},
        ScoreCase{"each_mark_its_own", "105", "120", {"19", "18,5", "18"}, ",", "93,0", 93},
        ScoreCase{"full_stop", "100.5", "120", {"20", "18.5", "20"}, ".", "89.3", 89.25}),
    [](const auto &info) { return std::string(info.param.name); });

// A failing calculation reaches the error box, with its full stop, and leaves the points and
// vysledek as they were.
TEST_F(FormTest, AFailingCalculationShowsTheErrorBoxAndKeepsThePoints) {
    create();
    // Set without an event, so the button is still enabled and Enter gets as far as the
    // calculation.
    view.texts[druha] = "abc";
    view.texts[body] = "90,0";
    form.vysledek = 90;
    // The key counts as taken even though the calculation fails: the failure goes to the error box
    // and not to the caller.
    EXPECT_TRUE(form.enter(false));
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
    // False means that the form leaves the key to whoever else handles it, such as the open list.
    bool taken;      // the form took the key
    bool calculated; // the points appeared
};

class Enter : public FormTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(Enter, IsTheDefaultButtonsUnlessAListOrAModifierTakesIt) {
    const EnterCase &c = GetParam();
    create();
    view.aListOpen = c.listOpen;
    // After create(), because the check in there enables the button and would undo a false set
    // earlier.
    view.enabled[VypBut] = c.buttonEnabled;
    EXPECT_EQ(form.enter(c.withModifier), c.taken);
    // The defaults give 60 - 20 * 1.5 + 3 * 20 = 90. The points start empty, so "" shows that
    // nothing was calculated.
    EXPECT_EQ(view.texts[body], c.calculated ? "90,0" : "");
}

// A disabled button still takes a plain Enter and does nothing with it; a modifier or an open list
// makes the form decline the key.
INSTANTIATE_TEST_SUITE_P(
    Form, Enter,
    ::testing::Values(EnterCase{"plain", false, false, true, true, true},
                      EnterCase{"button_disabled", false, false, false, true, false},
                      EnterCase{"shift_ctrl_or_alt", true, false, true, false, false},
                      EnterCase{"a_list_open", false, true, true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The form itself looks at the button's state, so a press that reaches it while the button is
// disabled has no effect.
TEST_F(FormTest, ADisabledButtonIgnoresAPress) {
    create();
    view.enabled[VypBut] = false;
    form.pressed(VypBut);
    EXPECT_EQ(view.texts[body], "");
}

// Closing untouched defaults gives the whole file byte for byte, so the section, the key order and
// the line ends are all fixed here. One save means that the four keys go out together, not one by
// one.
TEST_F(FormTest, CloseWritesTheFourKeysInOrderInOneSave) {
    create();
    EXPECT_TRUE(form.closeAsked());
    EXPECT_EQ(store.bytes, firstRunFile);
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(form.exitStatus(), 0);
    EXPECT_TRUE(view.failures.empty());
    EXPECT_TRUE(view.lines.empty());
}

// The section is missing from the file, so it is added after what is there, and the other section
// keeps its bytes. The K-point is UTF-8 in the view (C5 AF) and one Windows-1250 byte (F9) in the
// file.
TEST_F(FormTest, CloseKeepsTheOtherSectionsAndWritesWhereTheWindowStands) {
    create("[jin\xE9]\r\nx=1\r\n");
    leave(-3, 7, "K\xC5\xAF", "98,5"); // "Ků"
    EXPECT_TRUE(form.closeAsked());
    EXPECT_EQ(store.bytes, "[jin\xE9]\r\nx=1\r\n[nastaven\xED]\r\nlev\xFD okraj okna=-3\r\n"
                           "horn\xED okraj okna=7\r\nkritick\xFD bod=K\xF9\r\nd\xE9lka=98,5\r\n");
}

// FormClose lets the exception out; closeAsked is the one that turns it into an error box or a
// line. The store's bytes must stay as loaded.
TEST_F(FormTest, FormCloseThrowsARefusalAndStoresNothing) {
    create("[jin\xE9]\r\nx=1\r\n");
    store.refusing = true;
    leave(1, 2, "95", "105");
    try {
        form.FormClose();
        FAIL() << "the save was not refused";
    } catch (const settings::WriteRefused &refusal) {
        // The message comes without a full stop here; the error box adds it, and the line for the
        // terminal goes on after it with a semicolon.
        EXPECT_EQ(std::string(refusal.what()), "Unable to write to Felvora.ini");
    }
    EXPECT_EQ(store.bytes, "[jin\xE9]\r\nx=1\r\n");
}

// The first refusal reaches the error box and the window stays; a close after it ends the window
// whether or not the store takes the save, so that a user is never trapped. Ended unsaved, the
// program says why in one line and ends with status 1.
TEST_F(FormTest, AfterARefusalTheNextCloseEndsTheWindowUnsavedWithStatusOne) {
    create();
    store.refusing = true;
    // False keeps the window open.
    EXPECT_FALSE(form.closeAsked());
    EXPECT_EQ(view.failures, std::vector<std::string>{"Unable to write to Felvora.ini."});
    // True although nothing was stored: it turns false once the program ends unsaved, and the exit
    // status follows it.
    EXPECT_TRUE(form.settingsSaved()); // the window goes on
    EXPECT_EQ(form.exitStatus(), 0);

    // The store still refuses, yet this close is granted because one refusal has already been
    // shown.
    EXPECT_TRUE(form.closeAsked());
    EXPECT_EQ(view.failures.size(), 1u); // no second box
    EXPECT_EQ(view.lines,
              std::vector<std::string>{
                  "felvora: Unable to write to Felvora.ini; the settings were not saved."});
    EXPECT_FALSE(form.settingsSaved());
    EXPECT_EQ(form.exitStatus(), 1);
    // The store counts the saves it took, so two refused attempts leave 0.
    EXPECT_EQ(store.saves, 0);
}

// A close after a refusal must still try to save, not just let the window go. When that works, the
// earlier refusal leaves no trace in the status or the lines.
TEST_F(FormTest, ACloseAfterARefusalSavesWhenTheStoreTakesItAgain) {
    create();
    store.refusing = true;
    EXPECT_FALSE(form.closeAsked());
    store.refusing = false;
    EXPECT_TRUE(form.closeAsked());
    EXPECT_EQ(form.exitStatus(), 0);
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(store.bytes, firstRunFile);
}

TEST_F(FormTest, SessionEndSavesAsACloseDoes) {
    create();
    form.sessionEnding();
    EXPECT_EQ(store.bytes, firstRunFile);
    EXPECT_EQ(form.exitStatus(), 0);
}

// Unlike a close, the end of a session gives no second chance: the first refusal already settles
// the status.
TEST_F(FormTest, SessionEndTellsOfARefusalInALineAndEndsWithStatusOne) {
    create();
    store.refusing = true;
    form.sessionEnding();
    EXPECT_TRUE(view.failures.empty()); // nobody would answer a box
    EXPECT_EQ(view.lines,
              std::vector<std::string>{
                  "felvora: Unable to write to Felvora.ini; the settings were not saved."});
    EXPECT_EQ(form.exitStatus(), 1);
}

TEST_F(FormTest, SessionEndAfterAClosedWindowSavesNothingMore) {
    create();
    EXPECT_TRUE(form.closeAsked());
    // Values unlike the saved ones, so that a second save would show in the bytes as well as in
    // the count.
    leave(1, 2, "3", "4");
    form.sessionEnding();
    EXPECT_EQ(store.saves, 1);
    EXPECT_EQ(store.bytes, firstRunFile);
}

// A change of the regional settings writes the marks with the new separator, each list keeping
// its choice, and the check runs again with it.
TEST_F(FormTest, RegionalSettingsChangedRefillsTheMarksKeepingTheChoice) {
    // "18,5" is not among the refilled items, so the choice has to be carried over to its new
    // spelling "18.5"; looking the old text up in the new list would lose it. The typed length is
    // not rewritten, which is why the check now fails on it.
    create();
    view.texts[druha] = "18,5";
    view.texts[delka] = "98,5";
    view.decimalSeparator = ".";
    form.regionalSettingsChanged();
    EXPECT_EQ(view.items[prvni][1], "19.5");
    EXPECT_EQ(view.texts[prvni], "20");
    EXPECT_EQ(view.texts[druha], "18.5");
    EXPECT_FALSE(view.enabled[VypBut]); // 98,5 is no number under a full stop
    EXPECT_EQ(form.separator(), ".");
}

struct FullStopCase {
    const char *name;
    const char *message;
    const char *shown;
};

// Needs neither form nor view, so it derives from TestWithParam directly.
class FullStop : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStop, IsAppendedOnlyWhereNeeded) {
    EXPECT_EQ(form::withFullStop(GetParam().message), GetParam().shown);
}

// The rule goes by the last character's place in the character order: one that sorts above "."
// gets a full stop, "." itself and those below it do not. So ")", "-" and a blank end a message as
// they are, while "/", the character right after ".", gets one. An empty message has no last
// character and stays empty.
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
    // `length` counts the selected characters too, so what stays in the box is length - replaced.
    std::size_t length;   // of the box's text before
    std::size_t replaced; // selected characters the insertion replaces
    int limit;
    std::u16string accepted;
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, ShapesWhatGoesIn) {
    const TypingCase &c = GetParam();
    EXPECT_EQ(form::typing::accepted(c.inserted, c.length, c.replaced, c.limit), c.accepted);
}

constexpr int lengthLimit = layout::lengthLimit;
constexpr int noLimit = layout::noLimit;

// The room is the limit less what stays in the box: with 5 characters and none selected it is 5 -
// 5 = 0, with 3 of 3 selected it is 5. A loaded text of 9 with 1 selected is over the limit
// already, yet it takes 1 character for the 1 replaced; the counts are unsigned, so a bare 5 - 8
// would wrap. Text is cut at the first CR or LF. A character outside Windows-1250 becomes "?", a
// surrogate pair a single one.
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

// Item i is 20 - i / 2: index 39 gives 0.5 and index 40 gives 0. Whole marks carry no decimal
// part.
TEST(Layout, MarksListIsTwentyDownToZeroInHalvesWithTheSeparator) {
    const auto marks = layout::marks(",");
    ASSERT_EQ(marks.size(), 41u);
    EXPECT_EQ(marks[0], "20");
    EXPECT_EQ(marks[1], "19,5");
    EXPECT_EQ(marks[40], "0");
    EXPECT_EQ(layout::marks(".")[39], "0.5");
}

// The command line, parsed once for every front end: with Qt's options as a front end names
// them, one with a value and one without.
constexpr std::string_view withValue[] = {"style", "display"};
constexpr std::string_view flags[] = {"reverse"};
// The two arrays are constexpr and so ready before this object is built at start-up; the parser
// takes these names as known options without acting on them itself.
const form::ToolkitOptions toolkit{withValue, flags, "Qt's standard options are taken as well."};

struct CommandLineCase {
    const char *name;
    std::vector<std::string> arguments;
    form::CommandLine::Action action;
    // Compared as a beginning, so "felvora 1." leaves the rest of the version open, and the "" of
    // the run cases matches whatever text there is.
    const char *text; // the refusal, the version line, or how the help starts
    bool configFolder;
};

class CommandLineParse : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineParse, DecidesWhatTheProgramDoes) {
    const CommandLineCase &c = GetParam();
    const form::CommandLine line(c.arguments, toolkit, "felvora", "~/.config/felvora");
    EXPECT_EQ(line.action(), c.action);
    EXPECT_TRUE(line.text().starts_with(c.text)) << line.text();
    EXPECT_EQ(line.configFolder(), c.configFolder);
}

using Action = form::CommandLine::Action;

// Toolkit options pass with one dash or two, with the value as the next argument or after "=".
// Unknown options are gathered into one message, named without their dashes. After "--" even "-x"
// is an argument. The whole line is read before the action is settled, so "--help 100" is refused
// and shows no help.
INSTANTIATE_TEST_SUITE_P(
    Form, CommandLineParse,
    ::testing::Values(
        CommandLineCase{"none", {}, Action::run, "", false},
        CommandLineCase{"config_folder", {"--config-folder"}, Action::run, "", true},
        CommandLineCase{"toolkit_options",
                        {"-style", "Fusion", "--display=:1", "-reverse"},
                        Action::run,
                        "",
                        false},
        CommandLineCase{"help", {"--help"}, Action::help, "Usage: felvora [options]\n", false},
        CommandLineCase{"help_short", {"-h"}, Action::help, "Usage: felvora [options]\n", false},
        CommandLineCase{
            "help_as_on_windows", {"/?"}, Action::help, "Usage: felvora [options]\n", false},
        CommandLineCase{"version", {"-v"}, Action::version, "felvora 1.", false},
        CommandLineCase{"unknown_option",
                        {"--no-such-option"},
                        Action::refuse,
                        "Unknown option 'no-such-option'. Try --help.",
                        false},
        CommandLineCase{"two_unknown_options",
                        {"-a", "--b"},
                        Action::refuse,
                        "Unknown options: a, b. Try --help.",
                        false},
        CommandLineCase{"a_value_missing",
                        {"-style"},
                        Action::refuse,
                        "Missing value after '-style'. Try --help.",
                        false},
        CommandLineCase{"a_value_not_taken",
                        {"--config-folder=x"},
                        Action::refuse,
                        "Unexpected value after '--config-folder'. Try --help.",
                        false},
        CommandLineCase{"an_argument",
                        {"100"},
                        Action::refuse,
                        "Unexpected argument '100'. Try --help.",
                        false},
        CommandLineCase{"an_argument_after_the_options_end",
                        {"--", "-x"},
                        Action::refuse,
                        "Unexpected argument '-x'. Try --help.",
                        false},
        CommandLineCase{"refusal_before_help",
                        {"--help", "100"},
                        Action::refuse,
                        "Unexpected argument '100'. Try --help.",
                        false}),
    [](const auto &info) { return std::string(info.param.name); });

// Compares the whole help text, where the table above looks at its first line alone, so a new or
// reworded option has to be entered here too. The program's name and the folder appear just as the
// caller passed them.
TEST(CommandLine, HelpNamesEveryOptionTheToolkitsNoteAndTheFolder) {
    const std::vector<std::string> arguments{"--help"};
    const form::CommandLine line(arguments, toolkit, "felvora.exe", "%APPDATA%\\Felvora");
    EXPECT_EQ(line.text(),
              "Usage: felvora.exe [options]\n"
              "Points calculator for one ski jump.\n"
              "\n"
              "Qt's standard options are taken as well.\n"
              "\n"
              "Options:\n"
              "  -h, --help, /?   Displays help on commandline options.\n"
              "  -v, --version    Displays version information.\n"
              "  --config-folder  Keeps the settings file Felvora.ini in %APPDATA%\\Felvora, made "
              "when missing, rather than in the current directory.\n");
}

// The text follows the name unchanged: no full stop is added here, unlike in the error box.
TEST(Messages, ALineForTheTerminalSaysWhoSpeaks) {
    EXPECT_EQ(form::line("could not connect to display :9"),
              "felvora: could not connect to display :9");
}

} // namespace

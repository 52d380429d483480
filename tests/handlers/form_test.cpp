// The four handlers' work without any window: what FormCreate loads, what FormClose saves and
// when a save's refusal reaches the error box, and what zmena and Vypocist give the window.
#include "handlers/form.h"
#include "scoring/failure.h"

#include "handlers_test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace handlers_test;
using handlers::Form;
using handlers::Remembered;

// What a first run leaves, in Windows-1250 with CRLF line ends.
const std::string firstRunFile = "[nastaven\xED]\r\nlev\xFD okraj okna=150\r\n"
                                 "horn\xED okraj okna=80\r\nkritick\xFD bod=120\r\n"
                                 "d\xE9lka=100\r\n";

void makeReadOnly(const fs::path &path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

class FormTest : public ::testing::Test {
protected:
    TemporaryWorkingDirectory dir;
    Form form;
};

void expectEqual(const Remembered &shown, const Remembered &expected) {
    EXPECT_EQ(shown.left, expected.left);
    EXPECT_EQ(shown.top, expected.top);
    EXPECT_EQ(shown.kpoint, expected.kpoint);
    EXPECT_EQ(shown.length, expected.length);
}

TEST_F(FormTest, FirstRunWithoutAFileLoadsTheDefaultsAndTheCheckEnables) {
    const Remembered loaded = form.FormCreate();
    expectEqual(loaded, {150, 80, "120", "100"});
    EXPECT_TRUE(form.zmena(loaded.kpoint, loaded.length, ","));
    EXPECT_EQ(form.adresar, dir.path());
    ASSERT_TRUE(form.soubor);
    EXPECT_EQ(form.soubor->FileName(), dir.settingsPath());
    EXPECT_FALSE(fs::exists(dir.settingsPath())); // nothing is made before the first save
}

struct StoredCase {
    const char *name;
    std::string file;
    Remembered loaded;
};

class StoredValues : public FormTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, LoadUnchecked) {
    writeBytes(dir.settingsPath(), GetParam().file);
    expectEqual(form.FormCreate(), GetParam().loaded);
    EXPECT_EQ(bytesOf(dir.settingsPath()), GetParam().file); // loading writes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Form, StoredValues,
    ::testing::Values(
        StoredCase{"all_four",
                   "[nastaven\xED]\r\nlev\xFD okraj okna=300\r\nhorn\xED okraj okna=200\r\n"
                   "kritick\xFD bod=90\r\nd\xE9lka=98,5\r\n",
                   {300, 200, "90", "98,5"}},
        StoredCase{"negative_left_and_no_number_top",
                   "[nastaven\xED]\r\nlev\xFD okraj okna=-40\r\nhorn\xED okraj okna=abc\r\n",
                   {-40, 80, "120", "100"}},
        StoredCase{"texts_that_are_no_numbers_and_an_empty_length",
                   "[nastaven\xED]\r\nkritick\xFD bod=abc\r\nd\xE9lka=\r\n",
                   {150, 80, "abc", ""}},
        StoredCase{"another_section_only", "[jin\xE9]\r\nd\xE9lka=5\r\n", {150, 80, "120", "100"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FormTest, CloseWritesTheFourKeysInOrderInOneSave) {
    form.FormCreate();
    const SavesWatch watch(dir.path(), "Felvora.ini");
    form.FormClose({150, 80, "120", "100"});
    EXPECT_EQ(bytesOf(dir.settingsPath()), firstRunFile);
    EXPECT_EQ(watch.saves(), 1);
}

TEST_F(FormTest, RefusedSaveThrowsAndLeavesTheFileIntact) {
    const std::string before = "[jin\xE9]\r\nx=1\r\n";
    writeBytes(dir.settingsPath(), before);
    makeReadOnly(dir.settingsPath());
    form.FormCreate();
    try {
        form.FormClose({1, 2, "95", "105"});
        FAIL() << "the save was not refused";
    } catch (const settings::WriteRefused &refusal) {
        EXPECT_EQ(std::string(refusal.what()), "Unable to write to " + dir.settingsPath().string());
    }
    EXPECT_EQ(bytesOf(dir.settingsPath()), before);
}

// The first refusal reaches the error box and the window stays; a close after it ends the window
// whether or not the file takes the save, so that a user is never trapped.
TEST_F(FormTest, AfterARefusalTheNextCloseEndsTheWindow) {
    fs::create_directory(dir.settingsPath()); // a folder where the file should be
    form.FormCreate();
    EXPECT_THROW(form.closeRequested({150, 80, "120", "100"}), settings::WriteRefused);
    EXPECT_TRUE(form.unsavedReason().empty()); // the window goes on
    EXPECT_EQ(form.closeRequested({150, 80, "120", "100"}), Form::Closing::unsaved);
    EXPECT_EQ(form.unsavedReason(), "Unable to write to " + dir.settingsPath().string());
    EXPECT_TRUE(fs::is_directory(dir.settingsPath()));
}

TEST_F(FormTest, ACloseAfterARefusalSavesWhenTheFileTakesItAgain) {
    fs::create_directory(dir.settingsPath());
    form.FormCreate();
    EXPECT_THROW(form.closeRequested({150, 80, "120", "100"}), settings::WriteRefused);
    fs::remove(dir.settingsPath());
    EXPECT_EQ(form.closeRequested({150, 80, "120", "100"}), Form::Closing::saved);
    EXPECT_TRUE(form.unsavedReason().empty());
    EXPECT_EQ(bytesOf(dir.settingsPath()), firstRunFile);
}

TEST_F(FormTest, SessionEndSavesAsACloseDoes) {
    form.FormCreate();
    EXPECT_TRUE(form.saveAtSessionEnd({150, 80, "120", "100"}));
    EXPECT_EQ(bytesOf(dir.settingsPath()), firstRunFile);
}

TEST_F(FormTest, SessionEndTellsOfARefusalInsteadOfThrowing) {
    const std::string before = "[jin\xE9]\r\nx=1\r\n";
    writeBytes(dir.settingsPath(), before);
    makeReadOnly(dir.settingsPath());
    form.FormCreate();
    EXPECT_FALSE(form.saveAtSessionEnd({150, 80, "120", "100"}));
    EXPECT_EQ(form.unsavedReason(), "Unable to write to " + dir.settingsPath().string());
    EXPECT_EQ(bytesOf(dir.settingsPath()), before);
}

TEST_F(FormTest, SessionEndAfterAClosedWindowSavesNothingMore) {
    form.FormCreate();
    EXPECT_EQ(form.closeRequested({150, 80, "120", "100"}), Form::Closing::saved);
    const std::string edited = "[nastaven\xED]\r\nd\xE9lka=7\r\n"; // another program's save
    writeBytes(dir.settingsPath(), edited);
    EXPECT_TRUE(form.saveAtSessionEnd({1, 2, "3", "4"}));
    EXPECT_EQ(bytesOf(dir.settingsPath()), edited);
}

struct CheckCase {
    const char *name;
    const char *kpoint;
    const char *length;
    std::optional<double> probe; // vysledek after a passed check: 1 / sqrt(K) + sqrt(L)
};

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, EnablesOnlyForAUsableLengthAndKPoint) {
    Form form;
    form.vysledek = -1;
    const CheckCase &c = GetParam();
    EXPECT_EQ(form.zmena(c.kpoint, c.length, ","), c.probe.has_value());
    if (c.probe)
        EXPECT_NEAR(form.vysledek, *c.probe, 1e-12 * *c.probe);
    else
        EXPECT_EQ(form.vysledek, -1); // a failed check stores nothing
}

INSTANTIATE_TEST_SUITE_P(
    Form, Check,
    ::testing::Values(CheckCase{"k120_l100", "120", "100", 10.091287092917527},
                      CheckCase{"k0", "0", "100", std::nullopt},
                      CheckCase{"k_negative", "-90", "100", std::nullopt},
                      CheckCase{"k_letters", "abc", "100", std::nullopt},
                      CheckCase{"k_empty", "", "100", std::nullopt},
                      CheckCase{"l_negative", "120", "-5", std::nullopt},
                      CheckCase{"l_minus_zero", "120", "-0", 0.09128709291752768},
                      CheckCase{"l_zero", "120", "0", 0.09128709291752768},
                      CheckCase{"l_empty", "120", "", std::nullopt},
                      CheckCase{"l_beyond_a_double", "120", "1e999", std::nullopt},
                      CheckCase{"l_1e300", "120", "1e300", 1e150},
                      CheckCase{"decimal_comma", "120", "98,5", 10.016003713557131}),
    [](const auto &info) { return std::string(info.param.name); });

struct ScoreCase {
    const char *name;
    const char *length;
    const char *kpoint;
    const char *marks[3];
    const char *separator;
    const char *points;
    double total;
};

class Score : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Score, GivesThePointsTextAndStoresTheTotal) {
    const ScoreCase &c = GetParam();
    Form form;
    EXPECT_EQ(form.Vypocist(c.length, c.kpoint, c.marks[0], c.marks[1], c.marks[2], c.separator),
              c.points);
    EXPECT_NEAR(form.vysledek, c.total, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Form, Score,
    ::testing::Values(
        ScoreCase{"on_the_k_point", "120", "120", {"20", "20", "20"}, ",", "120,0", 120},
        ScoreCase{"rounds_half_up", "100,5", "120", {"18", "18", "18"}, ",", "84,8", 84.75},
        ScoreCase{"rounds_a_quarter_up", "101,5", "120", {"18", "18", "18"}, ",", "86,3", 86.25},
        ScoreCase{"half_marks", "105", "120", {"19", "18,5", "18"}, ",", "93,0", 93},
        ScoreCase{"negative", "0", "120", {"18", "18", "18"}, ",", "-66,0", -66},
        ScoreCase{"no_minus_sign_for_zero", "79,99", "120", {"0", "0", "0"}, ",", "0,0", -0.015},
        ScoreCase{"full_stop_separator", "100.5", "120", {"20", "18.5", "20"}, ".", "89.3", 89.25}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Form, AMarkThatIsNoNumberFailsAndKeepsTheStoredValue) {
    Form form;
    form.vysledek = 90;
    try {
        form.Vypocist("100", "120", "20", "abc", "20", ",");
        FAIL() << "the calculation did not fail";
    } catch (const scoring::Failure &failure) {
        EXPECT_EQ(std::string(failure.what()), "'abc' is not a valid floating point value");
    }
    EXPECT_EQ(form.vysledek, 90);
}

} // namespace

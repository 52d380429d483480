/*
 * Feeds the texts of a jump to score, check and FloatToStrF and compares results and failure
 * messages exactly. Each parameterized test takes its rows from the table below it, so a new case
 * is one more row. Numbers are read with the decimal separator passed in. The score rows follow (L
 * / K - 2/3) * 180 plus the three marks, and the check rows tell whether K and L give a probe
 * value at all.
 */
#include "scoring/number_text.h"
#include "scoring/score.h"

#include <gtest/gtest.h>
#include <string>

using scoring::check;
using scoring::FloatToStrF;
using scoring::score;

namespace {

// The total and its text are stated apart because the text is rounded to one decimal: 84.75 is
// shown as 84,8.
struct Jump {
    std::string length, kpoint, mark1, mark2, mark3;
    double total;
    std::string shown;
};

class ScoresJump : public testing::TestWithParam<Jump> {};

TEST_P(ScoresJump, AndWritesThePoints) {
    const auto &j = GetParam();
    const double total = score(j.length, j.kpoint, j.mark1, j.mark2, j.mark3, ",");
    // No tolerance here: EXPECT_DOUBLE_EQ accepts 4 units in the last place, enough to take -0.015
    // for the -0.015000000000000006 expected below.
    EXPECT_EQ(total, j.total);
    EXPECT_EQ(FloatToStrF(total, ","), j.shown);
}

// The second row traced: 100 / 120 * 180 - 120 = 30, plus 60 for the marks, gives 90. The tie
// 86.25 goes up to 86,3, and -0.015 loses its minus sign when shown.
INSTANTIATE_TEST_SUITE_P(
    Jumps, ScoresJump,
    testing::Values(Jump{"120", "120", "20", "20", "20", 120.0, "120,0"},
                    Jump{"100", "120", "20", "20", "20", 90.0, "90,0"},
                    Jump{"100,5", "120", "18", "18", "18", 84.75, "84,8"},
                    Jump{"101,5", "120", "18", "18", "18", 86.25, "86,3"},
                    Jump{"105", "120", "19", "18,5", "18", 93.0, "93,0"},
                    Jump{"0", "120", "18", "18", "18", -66.0, "-66,0"},
                    // -0.015 with the rounding of the extended steps: L / K, minus 2/3 rounded to
                    // extended, times 180.
                    Jump{"79,99", "120", "0", "0", "0", -0.015000000000000006, "0,0"},
                    Jump{"95,5", "90", "17,5", "17", "16,5", 122.0, "122,0"},
                    Jump{"99999", "1", "20", "20", "20", 17999760.0, "17999760,0"}));

// A row may hold several bad inputs; the message then tells which step ran first, as 'abc' is
// named before 'x' and 'y'.
struct Failing {
    std::string length, kpoint, mark1, mark2, mark3, separator;
    std::string message;
};

class FailsJump : public testing::TestWithParam<Failing> {};

TEST_P(FailsJump, AtTheFirstFailingStep) {
    const auto &f = GetParam();
    try {
        score(f.length, f.kpoint, f.mark1, f.mark2, f.mark3, f.separator);
        // Without this a jump that throws nothing would pass, since the only other expectation
        // sits in the handler.
        FAIL() << "no failure";
    } catch (const scoring::Failure &failure) {
        EXPECT_STREQ(failure.what(), f.message.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailsJump,
    testing::Values(
        Failing{"abc", "x", "y", "20", "20", ",", "'abc' is not a valid floating point value"},
        Failing{"100", "", "y", "20", "20", ",", "'' is not a valid floating point value"},
        // The division comes before the marks are read.
        Failing{"100", "0", "y", "20", "20", ",", "Floating point division by zero"},
        Failing{"100", "-0", "20", "20", "20", ",", "Floating point division by zero"},
        Failing{"0", "0", "20", "20", "20", ",", "Invalid floating point operation"},
        Failing{"1e4000", "1e-4000", "y", "20", "20", ",", "Floating point overflow"},
        // The marks in the order first, second, third.
        Failing{"100", "120", "20", "19,5", "x", ".", "'19,5' is not a valid floating point value"},
        Failing{"100", "120", "20", "20", "x", ",", "'x' is not a valid floating point value"},
        // The total fits extended but not a double.
        Failing{"1e307", "0,001", "20", "20", "20", ",", "Floating point overflow"}));

struct Check {
    std::string kpoint, length;
    bool enabled;
};

class ChecksInput : public testing::TestWithParam<Check> {};

TEST_P(ChecksInput, EnablesOnlyUsableNumbers) {
    const auto &c = GetParam();
    EXPECT_EQ(check(c.kpoint, c.length, ",").has_value(), c.enabled)
        << "K '" << c.kpoint << "', L '" << c.length << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ChecksInput,
    testing::Values(Check{"120", "100", true}, Check{"0", "100", false}, Check{"-0", "100", false},
                    Check{"-90", "100", false}, Check{"abc", "100", false}, Check{"", "100", false},
                    Check{"120", "-5", false}, Check{"120", "-0", true}, Check{"120", "0", true},
                    Check{"120", "", false}, Check{"120", "1e999", false},
                    Check{"120", "1e300", true}, Check{"120", "100.5", false},
                    // 1 / sqrt(K) must fit a double: K from about 3.094e-617 on.
                    Check{"3,09e-617", "0", false}, Check{"3,1e-617", "0", true},
                    // sqrt(L) must fit a double: L up to about 3.232e616.
                    Check{"1e10", "3,23e616", true}, Check{"1e10", "3,24e616", false}));

// The probe is 1 / sqrt(K) + sqrt(L): 0.1 + 10 in the first line, 0.5 + 0 in the second.
TEST(Check, GivesTheProbeValue) {
    EXPECT_EQ(check("100", "100", ","), 10.1);
    EXPECT_EQ(check("4", "-0", ","), 0.5);
}

} // namespace

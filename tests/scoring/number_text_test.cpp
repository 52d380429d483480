/*
 * Checks the conversions between text and numbers, StrToFloat and FloatToStrF, against stated
 * results. Three tables feed the parameterised tests: texts with the extended value they must
 * give, texts that must be refused with a fixed message, and doubles with the text they must
 * produce. Single tests add what does not fit a table: embedded NULs, underflow and texts of a
 * megabyte. The separator is passed with each call, so one table mixes commas, full stops and
 * multi-byte separators.
 */
#include "scoring/number_text.h"

#include "scoring_support.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using scoring::FloatToStrF;
using scoring::StrToFloat;
using scoring_test::exactly;

namespace {

struct Reading {
    std::string text;
    std::string separator;
    long double expected;
};

class ReadsNumber : public testing::TestWithParam<Reading> {};

TEST_P(ReadsNumber, ToTheNearestExtendedValue) {
    const auto &c = GetParam();
    const long double value = exactly(StrToFloat(c.text, c.separator));
    EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    // The comparison above treats -0 and 0 as equal, so the sign is checked separately; "-0" must
    // keep its minus.
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << '"' << c.text << '"';
}

// Either side of the separator may be empty: "-,25E+1" is -0.25 x 10 = -2.5, and "," alone is 0.
// An exponent letter without digits counts as exponent 0, so "1E" is 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsNumber,
    testing::Values(
        // A value that is not exact is written as the nearest extended value in hexadecimal,
        // which every long double of 64 significant bits or more holds exactly.
        Reading{"100,5", ",", 100.5L}, Reading{" 120 ", ",", 120.0L}, Reading{"1e2", ",", 100.0L},
        Reading{"+7", ",", 7.0L}, Reading{"79,99", ",", 0x9.ffae147ae147ae1p+3L},
        Reading{"19,5", ",", 19.5L}, Reading{"19.5", ".", 19.5L}, Reading{"19", ".", 19.0L},
        Reading{"-0", ",", -0.0L}, Reading{"-0,000", ",", -0.0L}, Reading{",", ",", 0.0L},
        Reading{",5", ",", 0.5L}, Reading{"5,", ",", 5.0L}, Reading{"-,25E+1", ",", -2.5L},
        Reading{"2,5e-1", ",", 0.25L}, Reading{"1E", ",", 1.0L},
        Reading{"0001,2000", ",", 0x9.99999999999999ap-3L},
        // More than 19 digits and powers beyond 10^27 still round correctly.
        Reading{"12345678901234567890123", ",", 0xa.750ad939d9c5091p+70L},
        Reading{"0,1e-30", ",", 0x8.1ceb32c4b43fcf5p-106L},
        // The exponent reads digits until its value reaches 500.
        Reading{"1e499", ",", 0xc.7c265ea160544acp+1654L},
        Reading{"1e500", ",", 0xf.9b2ff649b8695d7p+1657L},
        Reading{"1e999", ",", 0xc.2d7c194b0fe2338p+3315L},
        Reading{"1e4932", ",", 0xd.72cb2a95c7ef6cdp+16380L},
        Reading{"1e-4940", ",", 0x0.000000663278e62p-16385L}, // a denormal
        // A multi-byte separator works like any other.
        Reading{"3\xd9\xab"
                "5",
                "\xd9\xab", 3.5L}));

struct Rejection {
    std::string text;
    std::string separator;
};

class RejectsText : public testing::TestWithParam<Rejection> {};

// The message must quote the text as it was given, so "  abc " keeps its blanks.
TEST_P(RejectsText, WithTheWholeTextInTheMessage) {
    const auto &c = GetParam();
    try {
        StrToFloat(c.text, c.separator);
        // Reached only when no exception was thrown, which is itself the error here.
        FAIL() << '"' << c.text << "\" was read as a number";
    } catch (const scoring::Failure &failure) {
        EXPECT_EQ(failure.what(), "'" + c.text + "' is not a valid floating point value");
    }
}

// Blanks around a number are allowed, but tabs are not. In "1e5000" the exponent stops at 500, and
// the last 0 is left over and spoils the text; "1e4933" is read whole (493 is still below 500) and
// fails for its size.
INSTANTIATE_TEST_SUITE_P(
    Texts, RejectsText,
    testing::Values(Rejection{"", ","}, Rejection{"   ", ","}, Rejection{"abc", ","},
                    Rejection{"  abc ", ","}, Rejection{"100.5", ","}, Rejection{"1 000", ","},
                    Rejection{"19,5", "."}, Rejection{"\t5", ","}, Rejection{"5\t", ","},
                    Rejection{"+", ","}, Rejection{"-", ","}, Rejection{"e5", ","},
                    Rejection{"+-5", ","}, Rejection{"1,5,", ","}, Rejection{"1 e5", ","},
                    Rejection{"INF", ","}, Rejection{"NAN", ","}, Rejection{"1,000 K\xc4\x8d", ","},
                    Rejection{"\xff\xfe", ","},
                    // A digit after the exponent has reached 500 is left unread.
                    Rejection{"1e5000", ","}, Rejection{"1e-5000", ","},
                    // Beyond the largest extended value.
                    Rejection{"1e4933", ","}, Rejection{"1,19e4932", ","}));

TEST(StrToFloat, RejectsNulInsideTheText) {
    // The length is given because a string built from the bare literal would end at the NUL and
    // become the valid "5". Below, the literal is split because "\05" would be a single octal
    // escape.
    EXPECT_THROW(StrToFloat(std::string("5\0", 2), ","), scoring::Failure);
    EXPECT_THROW(StrToFloat(std::string("\0"
                                        "5",
                                        2),
                            ","),
                 scoring::Failure);
}

TEST(StrToFloat, ValuesTooSmallForExtendedBecomeZero) {
    // 3999 zeros and a 1 make 10^-4000, and the exponent brings it to 10^-4999, far below half the
    // smallest denormal. Underflow is not a failure, and the zero keeps the text's sign.
    const std::string tiny = "0," + std::string(3999, '0') + "1e-999";
    EXPECT_EQ(exactly(StrToFloat(tiny, ",")), 0.0L);
    EXPECT_FALSE(std::signbit(exactly(StrToFloat(tiny, ","))));
    EXPECT_TRUE(std::signbit(exactly(StrToFloat("-" + tiny, ","))));
}

TEST(StrToFloat, MegabyteTexts) {
    const std::string thirds = "0," + std::string(1 << 20, '3');
    EXPECT_EQ(exactly(StrToFloat(thirds, ",")), 0xa.aaaaaaaaaaaaaabp-5L); // 1/3 in extended
    // This is 10^1048576, which must be refused as too large. The next text is refused for the x
    // after its 1048576 digits.
    EXPECT_THROW(StrToFloat("1" + std::string(1 << 20, '0'), ","), scoring::Failure);
    EXPECT_THROW(StrToFloat(std::string(1 << 20, '5') + "x", ","), scoring::Failure);
}

struct Writing {
    double value;
    std::string separator;
    std::string expected;
};

class WritesPoints : public testing::TestWithParam<Writing> {};

TEST_P(WritesPoints, InFixedNotationWithOneDigit) {
    const auto &c = GetParam();
    EXPECT_EQ(FloatToStrF(c.value, c.separator), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, WritesPoints,
    testing::Values(
        // Halves of the last digit go away from zero.
        Writing{84.75, ",", "84,8"}, Writing{86.25, ",", "86,3"}, Writing{5.25, ",", "5,3"},
        Writing{0.25, ",", "0,3"}, Writing{-0.25, ",", "-0,3"},
        // The digits are the value's first 18, so 1.45 (really 1.4499999...) stays below.
        Writing{1.45, ",", "1,4"}, Writing{0.95, ",", "0,9"}, Writing{93.0, ",", "93,0"},
        Writing{-66.0, ",", "-66,0"}, Writing{120.0, ".", "120.0"},
        Writing{149878.5, ",", "149878,5"},
        // No minus sign before a zero.
        Writing{0.0, ",", "0,0"}, Writing{-0.0, ",", "0,0"}, Writing{-0.015, ",", "0,0"},
        Writing{-0.04, ",", "0,0"}, Writing{-0.006, ",", "0,0"}, Writing{5e-324, ",", "0,0"},
        Writing{-0.06, ",", "-0,1"}, Writing{0.05, ",", "0,1"}, Writing{0.96, ",", "1,0"},
        // From 10^9 on only ten digits are kept.
        Writing{1000000000.5, ",", "1000000001,0"}, Writing{9999999999.4, ",", "9999999999,0"},
        Writing{9999999999.6, ",", "1E10"}, Writing{1e10, ",", "1E10"},
        Writing{1.8e10, ",", "1,8E10"}, Writing{-1.8e10, ",", "-1,8E10"},
        Writing{12345678901.0, ",", "1,23456789E10"}, Writing{12345678951.0, ",", "1,234567895E10"},
        Writing{DBL_MAX, ",", "1,797693135E308"},
        Writing{1.5e300, "\xd9\xab",
                "1\xd9\xab"
                "5E300"}));

} // namespace

// The portable engine against each reference this build has, the x87 unit and GNU MPFR: the
// same bits, or the same failure, for the edge values of every operation and of the number
// reader. Where both references are there, the three engines agree.
#include "scoring/number_text.h"
#include "scoring/portable_engine.h"
#include "scoring/score_steps.h"

#include "reference_support.h"
#include "scoring_support.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using scoring::Float80;
using scoring::PortableEngine;
using scoring_test::bits;
using scoring_test::bitsOf;
using scoring_test::exactly;
using scoring_test::forEachReference;
using scoring_test::outcome;
using scoring_test::valueOf;

namespace {

// The values where the operations change behaviour: zeros, the denormal and normal
// boundaries, ties of the constants, the square roots of the extremes, the largest values and
// the edges of a double's range.
std::vector<Float80> edgeValues() {
    // The first argument is the sign bit with the 15-bit exponent, biased by 0x3FFF; the second is
    // the significand with its integer bit written out. For example, 0x4005 gives the exponent 6
    // and 0xF000000000000000 stands for 1.875, so the value is 1.875 x 64 = 120. In a denormal the
    // exponent field is 0 and the integer bit is clear.
    std::vector<Float80> values = {
        bits(0x0000, 0),                  // +0
        bits(0x0000, 1),                  // the smallest denormal
        bits(0x0000, 2),                  //
        bits(0x0000, 3),                  //
        bits(0x0000, 0x4000000000000000), // half the smallest normal value
        bits(0x0000, 0x7FFFFFFFFFFFFFFF), // the largest denormal
        bits(0x0001, 0x8000000000000000), // the smallest normal value
        bits(0x0001, 0x8000000000000001), //
        bits(0x0040, 0xFFFFFFFFFFFFFFFF), //
        bits(0x1FFF, 0x8000000000000000), // about the root of the smallest normal
        bits(0x3BCC, 0x8000000000000000), // a double's smallest denormal, 2^-1074
        bits(0x3BCB, 0x8000000000000000), // half of it
        bits(0x3BCB, 0x8000000000000001), // just above half of it
        bits(0x3BCC, 0xC000000000000000), // 1.5 times it
        bits(0x3C00, 0xFFFFFFFFFFFFF800), // a double's largest denormal
        bits(0x3C00, 0xFFFFFFFFFFFFFC00), // halfway to the smallest normal double
        bits(0x3C01, 0x8000000000000000), // a double's smallest normal value
        bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), // 2/3
        bits(0x3FFF, 0x8000000000000000), // 1
        bits(0x3FFF, 0x8000000000000001), // 1 + ulp
        bits(0x3FFF, 0x8000000000000400), // 1 + half a double's ulp
        bits(0x3FFF, 0x8000000000000C00), // 1 + 1.5 of a double's ulp
        bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), // 2 - ulp
        bits(0x3FFF, 0x8000000100000000), // 1 + 2^-31: its square is a tie
        bits(0x3FC0, 0x8000000000000000), // 2^-63
        bits(0x3FBF, 0x8000000000000000), // 2^-64, half the ulp of 1
        bits(0x4005, 0xF000000000000000), // 120
        bits(0x4006, 0xB400000000000000), // 180
        bits(0x43FE, 0xFFFFFFFFFFFFF800), // the largest double
        bits(0x43FE, 0xFFFFFFFFFFFFFBFF), // just below its overflow threshold
        bits(0x43FE, 0xFFFFFFFFFFFFFC00), // its overflow threshold
        bits(0x5FFF, 0x8000000000000000), // about the root of the largest value
        bits(0x5FFF, 0xB504F333F9DE6484), //
        bits(0x7FFE, 0x8000000000000000), //
        bits(0x7FFE, 0xFFFFFFFFFFFFFFFE), //
        bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), // the largest value
    };
    // The count is taken before the loop because the loop appends to the same vector; testing
    // against values.size() would never end. Setting bit 0x8000 then adds the negative of each
    // value, -0 included, so the 36 values become 72.
    const std::size_t positive = values.size();
    for (std::size_t i = 0; i < positive; ++i)
        values.push_back(bits(values[i].signExponent | 0x8000, values[i].significand));
    return values;
}

std::string describe(Float80 a) {
    return testing::PrintToString(a);
}

TEST(EnginesAgree, OnEveryPairOfEdgeValues) {
    const auto values = edgeValues();
    forEachReference([&]<class Reference>(const char *reference) {
        for (const Float80 a : values) {
            const auto x = valueOf<Reference>(a);
            EXPECT_EQ(outcome([&] { return PortableEngine::squareRoot(a); }),
                      outcome([&] { return Reference::squareRoot(x); }))
                << reference << ": sqrt " << describe(a);
            EXPECT_EQ(outcome([&] { return PortableEngine::toDouble(a); }),
                      outcome([&] { return Reference::toDouble(x); }))
                << reference << ": double " << describe(a);
            for (const Float80 b : values) {
                const auto y = valueOf<Reference>(b);
                const std::string pair = describe(a) + ", " + describe(b);
                EXPECT_EQ(outcome([&] { return PortableEngine::add(a, b); }),
                          outcome([&] { return Reference::add(x, y); }))
                    << reference << ": add " << pair;
                EXPECT_EQ(outcome([&] { return PortableEngine::subtract(a, b); }),
                          outcome([&] { return Reference::subtract(x, y); }))
                    << reference << ": subtract " << pair;
                EXPECT_EQ(outcome([&] { return PortableEngine::multiply(a, b); }),
                          outcome([&] { return Reference::multiply(x, y); }))
                    << reference << ": multiply " << pair;
                EXPECT_EQ(outcome([&] { return PortableEngine::divide(a, b); }),
                          outcome([&] { return Reference::divide(x, y); }))
                    << reference << ": divide " << pair;
            }
        }
    });
}

enum class Operation { add, multiply };

struct Tie {
    const char *what;
    Operation operation;
    Float80 a;
    Float80 b;
    Float80 expected;
};

template <class Engine> Float80 apply(Operation operation, Float80 a, Float80 b) {
    const auto x = valueOf<Engine>(a);
    const auto y = valueOf<Engine>(b);
    return bitsOf(operation == Operation::add ? Engine::add(x, y) : Engine::multiply(x, y));
}

// Exact results halfway between two extended values go to the even one; the expected bits are
// stated, so that every engine is held to them.
TEST(EnginesAgree, RoundTiesToEven) {
    const Float80 one = bits(0x3FFF, 0x8000000000000000);
    const Float80 onePlusUlp = bits(0x3FFF, 0x8000000000000001);
    const Float80 halfUlp = bits(0x3FBF, 0x8000000000000000);
    const Float80 smallest = bits(0x0000, 1);
    const Float80 half = bits(0x3FFE, 0x8000000000000000);
    const Float80 oneAndHalf = bits(0x3FFF, 0xC000000000000000);
    const Float80 a = bits(0x3FFF, 0x8000000080000000); // 1 + 2^-32
    const Float80 b = bits(0x3FFF, 0x8000000180000000); // 1 + 3 x 2^-32
    const std::vector<Tie> ties = {
        {"1 + half ulp", Operation::add, one, halfUlp, one},
        {"1 + ulp + half ulp", Operation::add, onePlusUlp, halfUlp,
         bits(0x3FFF, 0x8000000000000002)},
        {"smallest denormal / 2", Operation::multiply, smallest, half, bits(0x0000, 0)},
        {"smallest denormal x 1.5", Operation::multiply, smallest, oneAndHalf, bits(0x0000, 2)},
        {"(1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, down to even", Operation::multiply, a, a,
         bits(0x3FFF, 0x8000000100000000)},
        {"(1 + 2^-32)(1 + 3 x 2^-32) = 1 + 2^-30 + 3 x 2^-64, up to even", Operation::multiply, a,
         b, bits(0x3FFF, 0x8000000200000002)},
    };
    for (const Tie &tie : ties) {
        EXPECT_EQ(apply<PortableEngine>(tie.operation, tie.a, tie.b), tie.expected) << tie.what;
        forEachReference([&]<class Reference>(const char *reference) {
            EXPECT_EQ(apply<Reference>(tie.operation, tie.a, tie.b), tie.expected)
                << reference << ": " << tie.what;
        });
    }
#if FELVORA_X87_REFERENCE
    EXPECT_EQ(bitsOf(1.0L + 0x1p-64L), one);
    EXPECT_EQ(bitsOf((1.0L + 0x1p-32L) * (1.0L + 0x1p-32L)), bits(0x3FFF, 0x8000000100000000));
    EXPECT_EQ(bitsOf((1.0L + 0x1p-32L) * (1.0L + 0x3p-32L)), bits(0x3FFF, 0x8000000200000002));
#endif
}

// Decimal texts of exact values written by the C library (glibc writes every digit of a long
// double, which holds every extended value), and their sums and halves, to give the exact points
// halfway between neighbouring extended values.
std::string fixedDigits(long double value, int decimals) {
    // The first call writes nothing and only returns the length. The buffer gets one byte more for
    // the terminating NUL, which the later resize drops again.
    const int size = std::snprintf(nullptr, 0, "%.*Lf", decimals, value);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", decimals, value);
    text.resize(static_cast<std::size_t>(size));
    // Without the point the text is the integer value x 10^decimals, which plus and timesFive can
    // work on digit by digit. There must be a point to remove: with decimals at 0 the search finds
    // none and erase throws std::out_of_range.
    text.erase(text.find('.'), 1);
    return text;
}

// Adds two digit strings from the right, as on paper. For "95" and "7" the shorter becomes "07"; 5
// + 7 leaves 2 and carries 1, 9 + 0 + 1 leaves 0 and carries 1, and the last carry goes in front:
// "102".
std::string plus(std::string a, std::string b) {
    // a must be the longer one, or the unsigned difference of the sizes below would wrap around to
    // a huge padding length.
    if (a.size() < b.size())
        std::swap(a, b);
    b.insert(0, a.size() - b.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int sum = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    return carry ? "1" + a : a;
}

// Halving is done as x 5 followed by moving the point one place left, which stays exact and needs
// no division. The carry is at most 4 (9 x 5 + 4 = 49), so one extra digit in front is enough.
std::string timesFive(std::string a) {
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int product = (a[i] - '0') * 5 + carry;
        a[i] = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    return carry ? std::string(1, static_cast<char>('0' + carry)) + a : a;
}

// Digits with `decimals` of them after the point, as a number text with a full stop.
std::string withPoint(std::string digits, int decimals) {
    // There must be at least `decimals` digits, or the unsigned subtraction wraps and insert
    // throws. With exactly that many the point comes first, as in ".1000...", which the reader
    // accepts without an integer digit.
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return digits;
}

// The smallest denormal is 2^-16445, which has 16445 decimal places. Halving a sum adds one more
// place, which aroundMidpoint counts as decimals + 1.
constexpr int decimals = 16450; // enough for every digit of the smallest denormal

// (a + b) / 2 exactly, and texts just below and just above it.
std::vector<std::string> aroundMidpoint(const std::string &a, const std::string &b) {
    // With one decimal, 1.0 and 2.0 are "10" and "20"; their sum "30" x 5 is "150", and with two
    // decimals that reads 1.50.
    const std::string mid = timesFive(plus(a, b)); // (a + b) x 5 / 10
    std::string below = mid;
    // Zeros are stripped so that the last digit can be lowered without borrowing. In the example
    // "150" becomes "15", then "14", then "149999" with the stripped place and three more filled
    // with nines, which reads 1.49999. The midpoint must not be zero, or the loop would empty the
    // string; b above a non-negative a ensures that.
    while (below.back() == '0')
        below.pop_back();
    const int cut = static_cast<int>(mid.size() - below.size());
    --below.back();
    below += std::string(static_cast<std::size_t>(cut), '9') + "999";
    // Each text states its own number of decimals: one more than the inputs for the tie, three
    // further for the nines, and six further for the appended 000001.
    return {withPoint(mid, decimals + 1), withPoint(below, decimals + 4 + 0),
            withPoint(mid + "000001", decimals + 7)};
}

void expectSameReading(const std::string &text) {
    const auto portable = outcome([&] { return scoring::StrToFloat<PortableEngine>(text, "."); });
    forEachReference([&]<class Reference>(const char *reference) {
        EXPECT_EQ(portable, outcome([&] { return scoring::StrToFloat<Reference>(text, "."); }))
            << reference << ": " << text.substr(0, 40) << "... (" << text.size() << " characters)";
    });
}

// The next extended value above a positive one or zero.
Float80 nextUp(Float80 a) {
    if (a.significand == ~std::uint64_t{0})
        return bits(static_cast<std::uint16_t>(a.signExponent + 1), 0x8000000000000000);
    if (a.signExponent == 0 && a.significand == 0x7FFFFFFFFFFFFFFF)
        return bits(0x0001, 0x8000000000000000); // from the largest denormal to the smallest normal
    return bits(a.signExponent, a.significand + 1);
}

TEST(EnginesAgree, ReadingAroundHalfwayPoints) {
    const std::vector<Float80> lows = {
        bits(0x0000, 0),                  // 0
        bits(0x0000, 1),                  // 2^-16445, the smallest denormal
        bits(0x0000, 0x2000000000000000), // 2^-16384
        bits(0x0000, 0x7FFFFFFFFFFFFFFF), // the largest denormal
        bits(0x0001, 0x8000000000000000), // 2^-16382, the smallest normal value
        bits(0x3BCD, 0x8000000000000000), // 2^-1074
        bits(0x3FFF, 0x8000000000000000), // 1
        bits(0x403F, 0x8000000000000000), // 2^64
        bits(0x4005, 0xF000000000000000), // 120
        bits(0x3FFB, 0xCCCCCCCCCCCCCCCD), // 0.1
    };
    for (const Float80 low : lows) {
        for (const std::string &text : aroundMidpoint(fixedDigits(exactly(low), decimals),
                                                      fixedDigits(exactly(nextUp(low)), decimals)))
            expectSameReading(text);
    }
    // Halfway between the largest value and 2^16384: the overflow threshold.
    const std::string largest = fixedDigits(exactly(bits(0x7FFE, 0xFFFFFFFFFFFFFFFF)), decimals);
    const std::string half = fixedDigits(exactly(bits(0x7FFE, 0x8000000000000000)), decimals);
    for (const std::string &text : aroundMidpoint(largest, plus(half, half)))
        expectSameReading(text);
}

TEST(EnginesAgree, ReadingTexts) {
    // Among the groups are integers around 2^64, where 64 bits stop being enough:
    // 18446744073709551617 is a tie between 2^64 and 2^64 + 2. The exponents 27 and 28 lie on
    // either side of the last power of ten that extended precision holds exactly, since 5^27 fits
    // in 64 bits and 5^28 does not. Others sit at the largest value, the smallest denormal and the
    // limits of a double, or have thousands of digits.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "100.5",
                                            "79.99",
                                            "120",
                                            "19.5",
                                            "1e2",
                                            "0.1",
                                            "0.3",
                                            "2.5e-1",
                                            "18446744073709551615",
                                            "18446744073709551616",
                                            "18446744073709551617",
                                            "18446744073709551619",
                                            "36893488147419103233",
                                            "9999999999999999999",
                                            "99999999999999999999",
                                            "1e27",
                                            "1e28",
                                            "1e-27",
                                            "1e-28",
                                            "123456789e-27",
                                            "1234567890123456789e27",
                                            "1234567890123456789e-27",
                                            "0.1e-30",
                                            "1e4932",
                                            "1.18973e4932",
                                            "1.1897314953572317650e4932",
                                            "1.1897314953572317651e4932",
                                            "1.18973149535723176502e4932",
                                            "1.18973149535723176508e4932",
                                            "1.19e4932",
                                            "1e4933",
                                            "3.6451995318824746025e-4951",
                                            "3.6e-4951",
                                            "1.82259976594123730126e-4951",
                                            "1.8225997659412373012e-4951",
                                            "1.8225997659412373013e-4951",
                                            "1.8e-4951",
                                            "1e-4951",
                                            "1e-4952",
                                            "1e-4940",
                                            "3.3621031431120935063e-4932",
                                            "1e499",
                                            "1e-499",
                                            "4999e-500",
                                            "2.2250738585072014e-308",
                                            "4.9406564584124654e-324",
                                            "1.7976931348623157e308",
                                            "0." + std::string(11600, '3'),
                                            "0." + std::string(11601, '3'),
                                            "0." + std::string(20000, '6'),
                                            std::string(4000, '9'),
                                            std::string(4933, '9'),
                                            "1" + std::string(11598, '0') + "1e-11599",
                                            "0.000" + std::string(5000, '0') + "1e4999"};
    for (const std::string &text : texts) {
        expectSameReading(text);
        // For "-0" this makes "--0", so the engines are also compared on a text with two signs.
        expectSameReading("-" + text);
    }
}

TEST(EnginesAgree, OnScoresAndChecks) {
    const std::vector<std::vector<std::string>> jumps = {{"79,99", "120", "0", "0", "0"},
                                                         {"100,5", "120", "18", "18", "18"},
                                                         {"1e4000", "1e-4000", "0", "0", "0"},
                                                         {"1e307", "0,001", "20", "20", "20"},
                                                         {"0", "0", "0", "0", "0"},
                                                         {"100", "-0", "0", "0", "0"},
                                                         {"33,3", "3", "19,5", "0,5", "7"},
                                                         {"1e-4940", "7", "1e-4945", "0", "-0"}};
    forEachReference([&]<class Reference>(const char *reference) {
        for (const auto &j : jumps) {
            EXPECT_EQ(outcome([&] {
                          return scoring::scoreWith<PortableEngine>(j[0], j[1], j[2], j[3], j[4],
                                                                    ",");
                      }),
                      outcome([&] {
                          return scoring::scoreWith<Reference>(j[0], j[1], j[2], j[3], j[4], ",");
                      }))
                << reference << ": " << j[0] << " / " << j[1];
            EXPECT_EQ(scoring::checkWith<PortableEngine>(j[1], j[0], ","),
                      scoring::checkWith<Reference>(j[1], j[0], ","))
                << reference << ": " << j[1] << " / " << j[0];
        }
    });
}

} // namespace

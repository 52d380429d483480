// GNU MPFR as the extended format, checked itself: stated bits for the edges where emulating the
// format takes care (the denormals' steps, the overflow threshold, ties to even, the double's
// edges, the failures). Every engine of the build is held to the same table.
#include "scoring/number_text.h"
#include "scoring/portable_engine.h"

#include "reference_support.h"
#include "scoring_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using scoring::Float80;
using scoring_test::bits;
using scoring_test::Outcome;
using scoring_test::outcome;
using scoring_test::valueOf;

namespace {

// Holds engines to one table of operations with stated results. cases<E>() turns each operation
// into a closure that computes nothing until called, and pairs it with a full expected Outcome: an
// extended value, a double or an error message. expectTable() then calls the closures in turn and
// compares whole Outcomes, so a failure where a value was due counts as a mismatch, and so does
// the reverse. The rows meet the engine only through its static functions, valueOf and StrToFloat,
// which lets the same rows serve different value types.
Outcome is(std::uint16_t signExponent, std::uint64_t significand) {
    return {bits(signExponent, significand), 0, ""};
}
Outcome isDouble(double value) {
    return {{}, value, ""};
}
// Both values keep their defaults, so a row that fails must carry no result beside its message.
Outcome fails(const char *message) {
    return {{}, 0, message};
}
// Expected from arithmetic and from the conversion to double alike; the reader reports a number
// that is too large with a message of its own that quotes the text.
const char *const overflow = "Floating point overflow";
const char *const invalid = "Invalid floating point operation";

// The first argument holds the sign in bit 15 and an exponent biased by 16383; the significand has
// an explicit integer bit at the top. The value is significand x 2^(exponent - 16383 - 63), so
// three is 1.5 x 2^63 scaled by 2^-62.
const Float80 one = bits(0x3FFF, 0x8000000000000000);
const Float80 two = bits(0x4000, 0x8000000000000000);
const Float80 three = bits(0x4000, 0xC000000000000000);
const Float80 half = bits(0x3FFE, 0x8000000000000000);
const Float80 smallest = bits(0x0000, 1); // 2^-16445
// Exponent field 0 has the same scale as field 1, so one more step of 2^-16445 carries into the
// integer bit and gives smallestNormal without a gap.
const Float80 largestDenormal = bits(0x0000, 0x7FFFFFFFFFFFFFFF);
const Float80 smallestNormal = bits(0x0001, 0x8000000000000000); // 2^-16382
// Exponent 0x7FFF is kept for infinities and NaNs, so this is (2^64 - 1) x 2^16320. Its odd
// significand is why a tie above it goes up and overflows.
const Float80 largest = bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
const Float80 zero = bits(0x0000, 0);
const Float80 minusZero = bits(0x8000, 0);

// One case for any engine E: what it computes, in its own values, and what it must give.
template <class E> struct Case {
    const char *what;
    // Deferred, so that a failing operation is met in its own row and not while the table is being
    // built.
    std::function<Outcome()> computed;
    Outcome expected;
};

template <class E> std::vector<Case<E>> cases() {
    using V = typename E::Value;
    const auto v = [](Float80 a) { return valueOf<E>(a); };
    // The inner closure copies a, b and v: they are gone once the maker returns, so capturing by
    // reference would leave it dangling.
    const auto add = [v](Float80 a, Float80 b) { return [=] { return E::add(v(a), v(b)); }; };
    const auto subtract = [v](Float80 a, Float80 b) {
        return [=] { return E::subtract(v(a), v(b)); };
    };
    const auto multiply = [v](Float80 a, Float80 b) {
        return [=] { return E::multiply(v(a), v(b)); };
    };
    // A zero divisor has two outcomes: a nonzero dividend gives division by zero, while 0 / -0 is
    // an invalid operation.
    const auto divide = [v](Float80 a, Float80 b) { return [=] { return E::divide(v(a), v(b)); }; };
    const auto root = [v](Float80 a) { return [=] { return E::squareRoot(v(a)); }; };
    // The 64-bit significand must be rounded once, straight to the double's precision at that
    // exponent. Just above 2^-1075, rounding to 53 bits first would drop the last bit, leave a tie
    // and give 0 where 2^-1074 is due.
    const auto toDouble = [v](Float80 a) { return [=] { return E::toDouble(v(a)); }; };
    // Only the pointer is copied, so the text must outlive the row; string literals do.
    const auto read = [](const char *text) {
        return [=]() -> V { return scoring::StrToFloat<E>(text, "."); };
    };
    // Generic because every closure has its own type and yields either a V or a double; wrapping
    // them all to return an Outcome lets them share one std::function type.
    const auto of = [](auto f) { return [=] { return outcome(f); }; };
    // Tie rows come in pairs where the even neighbour lies on opposite sides: 2^64 + 1 goes down
    // to 2^64, while 2^64 + 3 goes up to 2^64 + 4, the spacing there being 2. Threshold rows
    // likewise take the bound and a value just inside it: 54 one bits at exponent 1023 overflow a
    // double, and one unit less in the extended significand gives the largest double.
    return {
        // The denormals: fixed steps of 2^-16445, ties to the even step.
        {"smallest normal / 2", of(multiply(smallestNormal, half)), is(0x0000, 0x4000000000000000)},
        {"smallest normal - smallest denormal", of(subtract(smallestNormal, smallest)),
         is(0x0000, 0x7FFFFFFFFFFFFFFF)},
        {"largest denormal + smallest denormal", of(add(largestDenormal, smallest)),
         is(0x0001, 0x8000000000000000)},
        {"smallest denormal x 0.5, a tie", of(multiply(smallest, half)), is(0x0000, 0)},
        {"-smallest denormal x 0.5, a tie", of(multiply(bits(0x8000, 1), half)), is(0x8000, 0)},
        {"smallest denormal x 1.5, a tie", of(multiply(smallest, bits(0x3FFF, 0xC000000000000000))),
         is(0x0000, 2)},
        {"5 x 2^-16445 / 2, a tie", of(divide(bits(0x0000, 5), two)), is(0x0000, 2)},
        {"smallest normal / 2^64: half the smallest denormal",
         of(divide(smallestNormal, bits(0x403F, 1ull << 63))), is(0x0000, 0)},
        // (1 + 2^-32)(1 - 2^-32 + 2^-64) x 2^-16446 = (1 + 2^-96) x 2^-16446: just above the tie,
        // though 64 bits of it are the tie itself.
        {"just above half the smallest denormal",
         of(multiply(bits(0x1FE0, 0x8000000080000000), bits(0x1FDF, 0xFFFFFFFF00000001))),
         is(0x0000, 1)},
        // 1.5 (1 - 2^-33) x (1 + 2^-33) x 2^-16445 = (1.5 - 1.5 x 2^-66) x 2^-16445: below the tie
        // at 1.5 steps, though 64 bits of it are the tie: rounded twice it would go up to 2.
        {"just below 1.5 times the smallest denormal",
         of(multiply(bits(0x1FE1, 0xBFFFFFFFA0000000), bits(0x1FE0, 0x8000000040000000))),
         is(0x0000, 1)},
        {"reading the smallest denormal", of(read("3.6451995318824746025e-4951")), is(0x0000, 1)},
        {"reading just below its half", of(read("1.8225997659412373012e-4951")), is(0x0000, 0)},
        {"reading just above its half", of(read("1.8225997659412373013e-4951")), is(0x0000, 1)},
        {"reading 1e-4952", of(read("1e-4952")), is(0x0000, 0)},
        // The overflow threshold, halfway between the largest value and 2^16384.
        {"largest + half its ulp", of(add(largest, bits(0x7FBE, 0x8000000000000000))),
         fails(overflow)},
        {"largest + a little less", of(add(largest, bits(0x7FBD, 0xFFFFFFFFFFFFFFFF))),
         is(0x7FFE, 0xFFFFFFFFFFFFFFFF)},
        {"2^16383 x 2", of(multiply(bits(0x7FFE, 0x8000000000000000), two)), fails(overflow)},
        {"-largest - half its ulp",
         of(subtract(bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), bits(0x7FBE, 0x8000000000000000))),
         fails(overflow)},
        {"reading the largest value", of(read("1.18973149535723176502e4932")),
         is(0x7FFE, 0xFFFFFFFFFFFFFFFF)},
        {"reading below the threshold", of(read("1.18973149535723176505e4932")),
         is(0x7FFE, 0xFFFFFFFFFFFFFFFF)},
        {"reading above the threshold", of(read("1.18973149535723176508e4932")),
         fails("'1.18973149535723176508e4932' is not a valid floating point value")},
        // Ties to even among normal values.
        {"1 + 2^-64", of(add(one, bits(0x3FBF, 0x8000000000000000))),
         is(0x3FFF, 0x8000000000000000)},
        {"1 + ulp + 2^-64", of(add(bits(0x3FFF, 0x8000000000000001), bits(0x3FBF, 1ull << 63))),
         is(0x3FFF, 0x8000000000000002)},
        {"reading 2^64 + 1", of(read("18446744073709551617")), is(0x403F, 0x8000000000000000)},
        {"reading 2^64 + 3", of(read("18446744073709551619")), is(0x403F, 0x8000000000000002)},
        {"reading 0.1", of(read("0.1")), is(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
        {"2 / 3", of(divide(two, three)), is(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
        {"the root of 4", of(root(bits(0x4001, 0x8000000000000000))),
         is(0x4000, 0x8000000000000000)},
        {"the root of 2", of(root(two)), is(0x3FFF, 0xB504F333F9DE6484)},
        // To a double: its denormals, ties to even, its overflow threshold.
        {"2^-1075 to double, a tie", of(toDouble(bits(0x3BCC, 0x8000000000000000))), isDouble(0)},
        {"just above 2^-1075 to double", of(toDouble(bits(0x3BCC, 0x8000000000000001))),
         isDouble(0x1p-1074)},
        {"just below -2^-1075 to double", of(toDouble(bits(0xBBCC, 0x8000000000000001))),
         isDouble(-0x1p-1074)},
        {"1.5 x 2^-1074 to double, a tie", of(toDouble(bits(0x3BCD, 0xC000000000000000))),
         isDouble(0x1p-1073)},
        {"halfway to the smallest normal double", of(toDouble(bits(0x3C00, 0xFFFFFFFFFFFFF800))),
         isDouble(0x1p-1022)},
        {"just below a double's overflow threshold", of(toDouble(bits(0x43FE, 0xFFFFFFFFFFFFFBFF))),
         isDouble(0x1.fffffffffffffp+1023)},
        {"a double's overflow threshold", of(toDouble(bits(0x43FE, 0xFFFFFFFFFFFFFC00))),
         fails(overflow)},
        {"-0 to double", of(toDouble(minusZero)), isDouble(-0.0)},
        // Zeros and the failures.
        {"1 - 1", of(subtract(one, one)), is(0x0000, 0)},
        {"-0 + -0", of(add(minusZero, minusZero)), is(0x8000, 0)},
        {"the root of -0", of(root(minusZero)), is(0x8000, 0)},
        {"the root of -smallest denormal", of(root(bits(0x8000, 1))), fails(invalid)},
        {"1 / 0", of(divide(one, zero)), fails("Floating point division by zero")},
        {"-1 / -0", of(divide(bits(0xBFFF, 1ull << 63), minusZero)),
         fails("Floating point division by zero")},
        {"0 / -0", of(divide(zero, minusZero)), fails(invalid)},
        {"smallest denormal / largest", of(divide(smallest, largest)), is(0x0000, 0)},
    };
}

// EXPECT_EQ lets the remaining rows run after a mismatch; the engine and row names tell which one
// failed.
template <class E> void expectTable(const char *engine) {
    for (const Case<E> &c : cases<E>())
        EXPECT_EQ(c.computed(), c.expected) << engine << ": " << c.what;
}

// Kept apart from the other engines, so that a disagreement between MPFR and the stated bits shows
// under its own name.
TEST(MpfrReference, GivesTheStatedBitsAtTheEdges) {
    expectTable<scoring::MpfrEngine>("MPFR");
}

TEST(MpfrReference, TheOtherEnginesGiveTheSameTable) {
    expectTable<scoring::PortableEngine>("portable");
#if FELVORA_X87_REFERENCE
    // The template is instantiated for this engine only under the macro, so a build without it
    // needs no HardwareEngine.
    expectTable<scoring::HardwareEngine>("x87");
#endif
}

} // namespace

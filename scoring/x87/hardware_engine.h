#pragma once

// Extended arithmetic on the x87 unit through long double, rounding to nearest at every step:
// the second engine that the tests, the engine sweep and the fuzz target hold the portable one
// to, on x86-64 only.
// A division by zero, an invalid operation or an overflow throws scoring::Failure at the step
// where it happens; underflow and inexact results simply round. The checks look at operands
// and results instead of the floating-point status flags, so they hold whatever the
// compiler's flags and the unit's trap mask are.

#include "scoring/decimal_number.h"
#include "scoring/float80.h"

#include <cfloat>
#include <optional>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "The x87 engine needs long double in the x87 80-bit extended format.");

namespace scoring {

struct HardwareEngine {
    using Value = long double;

    static constexpr Value one = 1.0L;
    // 2/3 rounded to the nearest extended value: significand 0xAAAAAAAAAAAAAAAB, exponent -1.
    static constexpr Value twoThirds = 0xAAAAAAAAAAAAAAABp-64L;
    static constexpr Value lengthFactor = 180.0L;

    static Value add(Value a, Value b);
    static Value subtract(Value a, Value b);
    static Value multiply(Value a, Value b);
    static Value divide(Value a, Value b);
    static Value squareRoot(Value a);
    static double toDouble(Value a);

    // The extended value nearest to the number, ties to even; nothing beyond the largest one.
    static std::optional<Value> fromDecimal(const DecimalNumber &number);

    // The 80 bits of a value as the portable engine holds them, and back.
    static Float80 bitsOf(Value a);
    static Value valueOf(Float80 bits);
};

} // namespace scoring

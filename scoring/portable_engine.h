#pragma once

// The engine the program computes with on every machine: extended arithmetic in integers, bit
// for bit what the x87 unit computes. Every step rounds to nearest, ties to even, with denormals
// and signed zeros; a division by zero, an invalid operation or an overflow throws
// scoring::Failure at the step where the x87 unit reports it.

#include "scoring/decimal_number.h"
#include "scoring/float80.h"

#include <optional>

namespace scoring {

struct PortableEngine {
    using Value = Float80;

    static constexpr Value one{0x8000000000000000, 0x3FFF};
    // 2/3 rounded to the nearest extended value: significand 0xAAAAAAAAAAAAAAAB, exponent -1.
    static constexpr Value twoThirds{0xAAAAAAAAAAAAAAAB, 0x3FFE};
    static constexpr Value lengthFactor{0xB400000000000000, 0x4006}; // 180

    static Value add(Value a, Value b);
    static Value subtract(Value a, Value b);
    static Value multiply(Value a, Value b);
    static Value divide(Value a, Value b);
    static Value squareRoot(Value a);
    static double toDouble(Value a);

    // The extended value nearest to the number, ties to even; nothing beyond the largest one.
    static std::optional<Value> fromDecimal(const DecimalNumber &number);
};

} // namespace scoring

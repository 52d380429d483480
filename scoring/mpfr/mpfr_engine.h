#pragma once

// GNU MPFR computing in the x87 extended format: 64 bits of precision, the format's exponent
// range with its denormals, every step rounded to nearest, ties to even. A reference for the
// portable engine on every machine but Windows (beside the x87 unit where there is one): the
// tests, the engine sweep and the fuzz target link it; the program never does.
// Values go in and out as the 80 bits the portable engine holds. A division by zero, an invalid
// operation or an overflow throws scoring::Failure with the x87 unit's message; underflow,
// denormal results and inexact results simply round.

#include "scoring/decimal_number.h"
#include "scoring/float80.h"

#include <optional>
#include <string_view>

namespace scoring {

struct MpfrEngine {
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

    // A number in the C library's own form ("-123.45e67", decimal point, optional exponent)
    // read by MPFR's own reader to the nearest extended value, ties to even; nothing beyond the
    // largest one or when the text is no such number.
    static std::optional<Value> fromText(std::string_view text);
};

} // namespace scoring

#pragma once

// The x87 80-bit extended format as plain integers: a 64-bit significand with an explicit
// integer bit and a word holding the sign (bit 15) and the biased exponent (bits 0-14, bias
// 16383). Exponent 0 holds zero and the denormals (value = significand x 2^-16445); the
// exponent 0x7FFF holds the infinities, which here only ever mean "overflowed".

#include <cstdint>

namespace scoring {

struct Float80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    bool operator==(const Float80 &) const = default;
};

namespace float80 {

__extension__ typedef unsigned __int128 Wide; // __extension__: -Wpedantic knows no __int128

constexpr int bias = 16383;
constexpr std::uint16_t signBit = 0x8000;
constexpr std::uint16_t infiniteExponent = 0x7FFF;

constexpr bool isNegative(Float80 a) {
    return (a.signExponent & signBit) != 0;
}
constexpr bool isZero(Float80 a) {
    return a.significand == 0 && (a.signExponent & infiniteExponent) == 0;
}
constexpr bool isInfinite(Float80 a) {
    return (a.signExponent & infiniteExponent) == infiniteExponent;
}
constexpr Float80 zero(bool negative) {
    return {0, negative ? signBit : std::uint16_t{0}};
}

// A finite value taken apart: value = significand x 2^(exponent - 63), the significand's top
// bit set (zero has significand 0).
struct Parts {
    bool negative;
    int exponent;
    std::uint64_t significand;
};
Parts partsOf(Float80 a);

// Rounds significand x 2^(exponent - 127) to the nearest extended value, ties to even, with
// denormals below the normal range; an infinity when the rounded value is beyond the largest
// finite one. Bits below the significand's last that are not zero must be summed up as a one
// in bit 0 ("sticky"); at least 66 significant bits make the rounding exact.
Float80 round(bool negative, int exponent, Wide significand);

// The double nearest to a value, ties to even, with denormals below the normal range; an
// infinity when the rounded value is beyond the largest double.
double toDouble(Float80 a);

// Shifts right by `count` bits, keeping a one in bit 0 when any bit shifted out was one.
Wide shiftRightSticky(Wide value, int count);

// a / b x 2^127 truncated, with the sticky bit, for significands whose top bits are set: at
// least 127 significant bits.
Wide quotient(std::uint64_t a, std::uint64_t b);

} // namespace float80

} // namespace scoring

#include "scoring/float80.h"

#include "scoring/std_compat.h"

#include <bit>

namespace scoring::float80 {

namespace {

int leadingZeros(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// A binary format with `bits` significant bits (the integer bit among them) and the given
// exponent bias: the extended format (64, 16383) or a double (53, 1023).
struct Format {
    int bits;
    int bias;
};

// A rounded value: the significand with its integer bit at bit `bits - 1` (clear for zero and
// the denormals), and the biased exponent, 0 below the normal range. An exponent at or above
// the format's infinite one means the value overflowed.
struct Rounded {
    std::uint64_t significand;
    int biased;
};

// Rounds significand x 2^(exponent - 127), which is not zero, to the format: to nearest, ties
// to even, with denormals below the normal range.
Rounded roundTo(Format format, int exponent, Wide significand) {
    const int shift = leadingZeros(significand);
    significand <<= shift;
    int biased = exponent - shift + format.bias;
    if (biased <= 0) {
        // Below the normal range the significand loses bits: as many as the exponent is short.
        significand = shiftRightSticky(significand, 1 - biased);
        biased = 0;
    }
    const Wide integerBit = Wide{1} << (format.bits - 1);
    Wide kept = significand >> (128 - format.bits);
    const Wide rest = significand << format.bits;
    const Wide half = Wide{1} << 127;
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++kept;
    if (kept == integerBit << 1) { // carried out of the top bit
        kept = integerBit;
        ++biased;
    }
    if (biased == 0 && (kept & integerBit) != 0)
        biased = 1; // a denormal rounded up to the smallest normal value
    return {static_cast<std::uint64_t>(kept), biased};
}

constexpr Format extended{64, bias};
constexpr Format binary64{53, 1023};
constexpr int doubleInfiniteExponent = 2047;

} // namespace

Parts partsOf(Float80 a) {
    const bool negative = isNegative(a);
    const int biased = a.signExponent & infiniteExponent;
    if (a.significand == 0)
        return {negative, 0, 0};
    // Denormals have the exponent of the smallest normal values, without the integer bit.
    const int shift = std::countl_zero(a.significand);
    const int exponent = (biased == 0 ? 1 : biased) - bias - shift;
    return {negative, exponent, a.significand << shift};
}

Wide shiftRightSticky(Wide value, int count) {
    if (count <= 0)
        return value;
    if (count >= 128)
        return value != 0 ? 1 : 0;
    const bool lost = (value << (128 - count)) != 0;
    return (value >> count) | (lost ? 1 : 0);
}

Float80 round(bool negative, int exponent, Wide significand) {
    const std::uint16_t sign = negative ? signBit : 0;
    if (significand == 0)
        return zero(negative);
    const Rounded r = roundTo(extended, exponent, significand);
    if (r.biased >= infiniteExponent)
        return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | infiniteExponent)};
    return {r.significand, static_cast<std::uint16_t>(sign | r.biased)};
}

double toDouble(Float80 a) {
    const Parts x = partsOf(a);
    const std::uint64_t sign = x.negative ? std::uint64_t{1} << 63 : 0;
    if (x.significand == 0)
        return std_compat::bitCast<double>(sign);
    const Rounded r = roundTo(binary64, x.exponent, Wide{x.significand} << 64);
    constexpr std::uint64_t fraction = (std::uint64_t{1} << 52) - 1;
    const std::uint64_t biased =
        r.biased >= doubleInfiniteExponent ? doubleInfiniteExponent : r.biased;
    const std::uint64_t significand = r.biased >= doubleInfiniteExponent ? 0 : r.significand;
    return std_compat::bitCast<double>(sign | (biased << 52) | (significand & fraction));
}

Wide quotient(std::uint64_t a, std::uint64_t b) {
    // a / b lies between 1/2 and 2, so a x 2^63 / b is below 2^64: a first word of 63 or 64
    // bits, then 64 more from the remainder.
    const Wide dividend = Wide{a} << 63;
    const Wide first = dividend / b;
    const Wide remainder = dividend - first * b;
    const Wide second = (remainder << 64) / b;
    const bool inexact = (remainder << 64) != second * b;
    return (first << 64) | second | (inexact ? 1 : 0);
}

} // namespace scoring::float80

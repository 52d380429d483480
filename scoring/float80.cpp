#include "scoring/float80.h"

#include <bit>

namespace scoring::float80 {

namespace {

constexpr std::uint64_t half = std::uint64_t{1} << 63;

int leadingZeros(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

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
    const int shift = leadingZeros(significand);
    significand <<= shift;
    int biased = exponent - shift + bias;
    if (biased <= 0) {
        // Below the normal range the significand loses bits: as many as the exponent is short.
        significand = shiftRightSticky(significand, 1 - biased);
        biased = 0;
    }
    auto kept = static_cast<std::uint64_t>(significand >> 64);
    const auto rest = static_cast<std::uint64_t>(significand);
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) { // carried out of the top bit
            kept = half;
            ++biased;
        }
    }
    if (biased == 0 && (kept & half) != 0)
        biased = 1; // a denormal rounded up to the smallest normal value
    if (biased >= infiniteExponent)
        return {half, static_cast<std::uint16_t>(sign | infiniteExponent)};
    return {kept, static_cast<std::uint16_t>(sign | biased)};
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

#include "scoring/portable_engine.h"

#include "scoring/failure.h"
#include "scoring/nearest_float80.h"

#include <cmath>
#include <utility>

namespace scoring {

using float80::Parts;
using float80::partsOf;
using float80::Wide;

namespace {

[[noreturn]] void overflow() {
    throw Failure("Floating point overflow");
}
[[noreturn]] void invalid() {
    throw Failure("Invalid floating point operation");
}

Float80 checked(Float80 result) {
    if (float80::isInfinite(result))
        overflow();
    return result;
}

Float80 negated(Float80 a) {
    return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ float80::signBit)};
}

// floor(sqrt(n)) for n from 2^126 on: a root of 64 bits. The double square root of the top 64
// bits is a first estimate, good to about 2^12; one Newton step, its small correction computed in
// doubles, makes it good to within 2, and squaring in integers finds the exact root.
std::uint64_t integerSquareRoot(Wide n) {
    constexpr auto largest = ~std::uint64_t{0};
    const auto top = static_cast<std::uint64_t>(n >> 64);
    const double estimate = std::sqrt(static_cast<double>(top) * 0x1p64);
    std::uint64_t x = estimate >= 0x1p64 ? largest : static_cast<std::uint64_t>(estimate);
    const Wide square = Wide{x} * x;
    const double twiceX = 2.0 * static_cast<double>(x);
    if (square > n) {
        x -= static_cast<std::uint64_t>(static_cast<double>(square - n) / twiceX);
    } else {
        const auto up = static_cast<std::uint64_t>(static_cast<double>(n - square) / twiceX);
        x = up > largest - x ? largest : x + up;
    }
    while (Wide{x} * x > n)
        --x;
    while (x != largest && Wide{x + 1} * (x + 1) <= n)
        ++x;
    return x;
}

} // namespace

Float80 PortableEngine::add(Float80 a, Float80 b) {
    Parts x = partsOf(a);
    Parts y = partsOf(b);
    if (y.significand == 0) // x + 0 is x, and -0 + -0 is -0; +0 - 0 is +0
        return x.significand != 0 ? a : float80::zero(x.negative && y.negative);
    if (x.significand == 0)
        return b;
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
        std::swap(x, y);
    // Both significands at bits 126..63, the smaller shifted into line with a sticky bit: bits
    // enough for an exact rounding of the sum and of the difference.
    const Wide large = Wide{x.significand} << 63;
    const Wide small =
        float80::shiftRightSticky(Wide{y.significand} << 63, x.exponent - y.exponent);
    if (x.negative == y.negative)
        return checked(float80::round(x.negative, x.exponent + 1, large + small));
    if (large == small)
        return float80::zero(false); // exact cancellation gives +0 when rounding to nearest
    return checked(float80::round(x.negative, x.exponent + 1, large - small));
}

Float80 PortableEngine::subtract(Float80 a, Float80 b) {
    return add(a, negated(b));
}

Float80 PortableEngine::multiply(Float80 a, Float80 b) {
    const Parts x = partsOf(a);
    const Parts y = partsOf(b);
    const bool negative = x.negative != y.negative;
    if (x.significand == 0 || y.significand == 0)
        return float80::zero(negative);
    const Wide product = Wide{x.significand} * y.significand;
    return checked(float80::round(negative, x.exponent + y.exponent + 1, product));
}

Float80 PortableEngine::divide(Float80 a, Float80 b) {
    const Parts x = partsOf(a);
    const Parts y = partsOf(b);
    if (y.significand == 0) {
        if (x.significand == 0)
            invalid(); // 0 / 0 has no value at all
        throw Failure("Floating point division by zero");
    }
    const bool negative = x.negative != y.negative;
    if (x.significand == 0)
        return float80::zero(negative);
    const Wide q = float80::quotient(x.significand, y.significand);
    return checked(float80::round(negative, x.exponent - y.exponent, q));
}

Float80 PortableEngine::squareRoot(Float80 a) {
    const Parts x = partsOf(a);
    if (x.significand == 0)
        return a; // the root of -0 is -0
    if (x.negative)
        invalid();
    // value = s x 2^(e - 63); with n = s x 2^k, k being 63 or 64 so that e - 63 - k is even,
    // the root is sqrt(n) x 2^((e - 63 - k) / 2), and sqrt(n) lies between 2^63 and 2^64.
    const int k = ((x.exponent - 63 - 63) % 2 == 0) ? 63 : 64;
    const Wide n = Wide{x.significand} << k;
    const std::uint64_t root = integerSquareRoot(n);
    const Wide remainder = n - Wide{root} * root;
    // The exact root is never halfway between two extended values; it lies above the halfway
    // point root + 1/2 exactly when n - root^2 exceeds root.
    Wide significand = Wide{root} << 64;
    if (remainder > root)
        significand |= (Wide{1} << 63) | 1;
    else if (remainder != 0)
        significand |= 1;
    return float80::round(false, (x.exponent - 63 - k) / 2 + 63, significand);
}

double PortableEngine::toDouble(Float80 a) {
    const double result = float80::toDouble(a);
    if (std::isinf(result))
        overflow();
    return result;
}

std::optional<Float80> PortableEngine::fromDecimal(const DecimalNumber &number) {
    return nearestFloat80(number);
}

} // namespace scoring

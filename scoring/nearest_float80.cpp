#include "scoring/nearest_float80.h"

#include "scoring/big_integer.h"

#include <bit>

namespace scoring {

using float80::Wide;

namespace {

// A value below 10^-4951 lies below half the smallest denormal (2^-16446, about 1.8e-4951)
// and reads as zero; one from 10^4933 on lies beyond the largest value (about 1.19e4932).
constexpr long long zeroBelowPower = -4951;
constexpr long long overflowFromPower = 4933;

// Every point halfway between two extended values is odd x 2^k with the odd part below 2^65
// and k from -16446 on, so it has at most 20 + 16446 x log10(5) < 11516 significant digits.
// Keeping 11600 digits and putting a 1 in place of the nonzero rest moves a number only within
// the gap between two such points, which changes no rounding.
constexpr std::size_t keptDigits = 11600;

// Up to 19 digits and a power of ten of at most 27, as the texts typed into the window are:
// integers of 64 and 128 bits suffice, which keeps the keystroke check well below a
// microsecond (big integers would cost several times that).
constexpr std::size_t shortDigits = 19;
constexpr long long shortScale = largestSmallPowerOfFive;

Float80 readShort(bool negative, std::uint64_t digits, int scale) {
    if (scale >= 0) // digits x 5^scale fits 128 bits; the 2^scale goes into the exponent
        return float80::round(negative, scale + 127,
                              Wide{digits} * powerOfFive(static_cast<unsigned>(scale)));
    const std::uint64_t divisor = powerOfFive(static_cast<unsigned>(-scale));
    const int digitsShift = std::countl_zero(digits);
    const int divisorShift = std::countl_zero(divisor);
    const Wide q = float80::quotient(digits << digitsShift, divisor << divisorShift);
    return float80::round(negative, divisorShift - digitsShift + scale, q);
}

Float80 readLong(bool negative, std::string_view digits, long long scale) {
    BigInteger value = BigInteger::fromDigits(digits);
    if (scale >= 0) {
        value.multiplyByPowerOfFive(static_cast<unsigned>(scale));
        const int exponent = static_cast<int>(value.bitLength()) - 1 + static_cast<int>(scale);
        return float80::round(negative, exponent, value.topBits());
    }
    // digits / 5^t x 2^-t: the quotient taken to at least 127 bits, the rest as sticky bit.
    const auto t = static_cast<unsigned>(-scale);
    BigInteger divisor = BigInteger::fromDigits("1");
    divisor.multiplyByPowerOfFive(t);
    const int shift =
        127 + static_cast<int>(divisor.bitLength()) - static_cast<int>(value.bitLength());
    if (shift >= 0)
        value.shiftLeft(static_cast<unsigned>(shift));
    else
        divisor.shiftLeft(static_cast<unsigned>(-shift));
    const Wide q = value.divideBy(divisor);
    return float80::round(negative, 127 - shift - static_cast<int>(t), q);
}

} // namespace

std::optional<Float80> nearestFloat80(const DecimalNumber &number) {
    if (number.digits.empty())
        return float80::zero(number.negative);
    const auto length = static_cast<long long>(number.digits.size());
    const long long leadingPower = length - 1 + number.scale; // 10^p <= value < 10^(p+1)
    if (leadingPower >= overflowFromPower)
        return std::nullopt;
    if (leadingPower < zeroBelowPower)
        return float80::zero(number.negative);

    Float80 result;
    if (number.digits.size() <= shortDigits && number.scale >= -shortScale &&
        number.scale <= shortScale) {
        std::uint64_t digits = 0;
        for (const char c : number.digits)
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        result = readShort(number.negative, digits, static_cast<int>(number.scale));
    } else if (number.digits.size() <= keptDigits) {
        result = readLong(number.negative, number.digits, number.scale);
    } else {
        std::string kept = number.digits.substr(0, keptDigits);
        kept.push_back('1');
        const long long dropped = length - static_cast<long long>(keptDigits) - 1;
        result = readLong(number.negative, kept, number.scale + dropped);
    }
    if (float80::isInfinite(result))
        return std::nullopt;
    return result;
}

} // namespace scoring

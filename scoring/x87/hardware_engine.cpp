#include "scoring/x87/hardware_engine.h"

#include "scoring/failure.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace scoring {

namespace {

[[noreturn]] void overflow() {
    throw Failure("Floating point overflow");
}
[[noreturn]] void invalid() {
    throw Failure("Invalid floating point operation");
}

// Operands are always finite: every value comes from a successful conversion or a checked
// step. A result that is infinite therefore overflowed, and one that is NaN was invalid.
long double checked(long double result) {
    if (std::isnan(result))
        invalid();
    if (std::isinf(result))
        overflow();
    return result;
}

} // namespace

long double HardwareEngine::add(long double a, long double b) {
    return checked(a + b);
}

long double HardwareEngine::subtract(long double a, long double b) {
    return checked(a - b);
}

long double HardwareEngine::multiply(long double a, long double b) {
    return checked(a * b);
}

long double HardwareEngine::divide(long double a, long double b) {
    if (b == 0) {
        if (a == 0)
            invalid(); // 0 / 0 has no value at all
        throw Failure("Floating point division by zero");
    }
    return checked(a / b);
}

long double HardwareEngine::squareRoot(long double a) {
    // The root of -0 is -0: only values strictly below zero are invalid.
    if (a < 0)
        invalid();
    return std::sqrt(a);
}

double HardwareEngine::toDouble(long double a) {
    const double result = static_cast<double>(a);
    if (std::isinf(result))
        overflow();
    return result;
}

std::optional<long double> HardwareEngine::fromDecimal(const DecimalNumber &number) {
    if (number.digits.empty())
        return number.negative ? -0.0L : 0.0L;
    // Digits and an exponent, without a decimal point, read the same in every C locale;
    // strtold rounds the exact decimal value to the nearest extended value.
    const std::string text = number.digits + 'e' + std::to_string(number.scale);
    const long double magnitude = std::strtold(text.c_str(), nullptr);
    if (std::isinf(magnitude))
        return std::nullopt;
    return number.negative ? -magnitude : magnitude;
}

// The x87 format in memory: the significand in the first eight bytes, then the sign and the
// exponent in two (little-endian); the rest of the long double is padding.
Float80 HardwareEngine::bitsOf(long double a) {
    Float80 bits;
    std::memcpy(&bits.significand, &a, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char *>(&a) + 8,
                sizeof bits.signExponent);
    return bits;
}

long double HardwareEngine::valueOf(Float80 bits) {
    long double a = 0;
    std::memcpy(&a, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char *>(&a) + 8, &bits.signExponent, sizeof bits.signExponent);
    return a;
}

} // namespace scoring

#include "scoring/extended.h"

#include "scoring/number_text.h"

#include <cmath>

namespace scoring::extended {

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

long double add(long double a, long double b) {
    return checked(a + b);
}

long double subtract(long double a, long double b) {
    return checked(a - b);
}

long double multiply(long double a, long double b) {
    return checked(a * b);
}

long double divide(long double a, long double b) {
    if (b == 0) {
        if (a == 0)
            invalid(); // 0 / 0 has no value at all
        throw Failure("Floating point division by zero");
    }
    return checked(a / b);
}

long double squareRoot(long double a) {
    // The root of -0 is -0: only values strictly below zero are invalid.
    if (a < 0)
        invalid();
    return std::sqrt(a);
}

double toDouble(long double a) {
    const double result = static_cast<double>(a);
    if (std::isinf(result))
        overflow();
    return result;
}

} // namespace scoring::extended

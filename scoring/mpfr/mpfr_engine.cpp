#include "scoring/mpfr/mpfr_engine.h"

#include "scoring/failure.h"

#include <algorithm>
#include <cmath>
#include <cstdint> // before mpfr.h, which then declares its functions of (u)intmax_t
#include <mpfr.h>
#include <string>

namespace scoring {

namespace {

[[noreturn]] void overflow() {
    throw Failure("Floating point overflow");
}
[[noreturn]] void invalid() {
    throw Failure("Invalid floating point operation");
}

// The extended format in MPFR's terms, where a value is 0.1xxx (binary) x 2^e: 64 bits, the
// smallest denormal 2^-16445 at e = -16444, the largest value (2 - 2^-63) x 2^16383 at
// e = 16384. With that range, mpfr_subnormalize gives the denormals their fixed steps of 2^-16445.
constexpr mpfr_prec_t precision = 64;
constexpr mpfr_exp_t smallestExponent = -16444;
constexpr mpfr_exp_t largestExponent = 16384;
// The 80-bit layout: bias 16383; value = significand x 2^(exponent - 16383 - 63), where the
// denormals (exponent 0) count as exponent 1.
constexpr int bias = 16383;
constexpr std::uint16_t signBit = 0x8000;
constexpr std::uint16_t exponentBits = 0x7FFF;
constexpr int denormalShift = 16445; // a denormal is its significand x 2^-16445

// MPFR's exponent range set to the extended format's for one operation, and restored after.
class ExtendedRange {
public:
    ExtendedRange() : min_(mpfr_get_emin()), max_(mpfr_get_emax()) {
        mpfr_set_emin(smallestExponent);
        mpfr_set_emax(largestExponent);
    }
    ~ExtendedRange() {
        mpfr_set_emin(min_);
        mpfr_set_emax(max_);
    }
    ExtendedRange(const ExtendedRange &) = delete;
    ExtendedRange &operator=(const ExtendedRange &) = delete;

private:
    mpfr_exp_t min_;
    mpfr_exp_t max_;
};

// One MPFR variable of 64 bits.
class Number {
public:
    Number() { mpfr_init2(value_, precision); }
    // The extended value exactly: its significand scaled by a power of two.
    explicit Number(Float80 a) : Number() {
        const int exponent = std::max(a.signExponent & exponentBits, 1);
        mpfr_set_uj(value_, a.significand, MPFR_RNDN);
        mpfr_mul_2si(value_, value_, exponent - bias - 63, MPFR_RNDN);
        if (a.signExponent & signBit)
            mpfr_neg(value_, value_, MPFR_RNDN); // -0 too
    }
    ~Number() { mpfr_clear(value_); }
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;

    mpfr_ptr get() { return value_; }

    // The 80 bits of a finite value that is on the extended format's grid.
    Float80 bits() {
        const std::uint16_t sign = mpfr_signbit(value_) ? signBit : 0;
        if (mpfr_zero_p(value_))
            return {0, sign};
        const mpfr_exp_t e = mpfr_get_exp(value_);
        const mpfr_exp_t exponent = e + bias - 1; // 1 for the smallest normal value, 2^-16382
        // The significand as an integer: |value| x 2^(64 - e) for a normal value, from 2^63 on;
        // |value| x 2^16445 for a denormal, below 2^63.
        Number scaled;
        mpfr_abs(scaled.get(), value_, MPFR_RNDN);
        mpfr_mul_2si(scaled.get(), scaled.get(), exponent >= 1 ? 64 - e : denormalShift, MPFR_RNDN);
        const auto significand = static_cast<std::uint64_t>(mpfr_get_uj(scaled.get(), MPFR_RNDN));
        return {significand, static_cast<std::uint16_t>(sign | std::max<mpfr_exp_t>(exponent, 0))};
    }

private:
    mpfr_t value_;
};

// A result that MPFR rounded to 64 bits (`ternary` tells which way), rounded again to the
// denormals' steps where it is that small (mpfr_subnormalize knows the first rounding, so the
// two make one), as 80 bits; beyond the largest value it overflowed.
Float80 rounded(Number &result, int ternary) {
    mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
    if (mpfr_nan_p(result.get()))
        invalid();
    if (mpfr_inf_p(result.get()))
        overflow();
    return result.bits();
}

} // namespace

Float80 MpfrEngine::add(Float80 a, Float80 b) {
    const ExtendedRange range;
    Number x(a), y(b), result;
    return rounded(result, mpfr_add(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Float80 MpfrEngine::subtract(Float80 a, Float80 b) {
    const ExtendedRange range;
    Number x(a), y(b), result;
    return rounded(result, mpfr_sub(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Float80 MpfrEngine::multiply(Float80 a, Float80 b) {
    const ExtendedRange range;
    Number x(a), y(b), result;
    return rounded(result, mpfr_mul(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Float80 MpfrEngine::divide(Float80 a, Float80 b) {
    const ExtendedRange range;
    Number x(a), y(b), result;
    if (mpfr_zero_p(y.get())) {
        if (mpfr_zero_p(x.get()))
            invalid(); // 0 / 0 has no value at all
        throw Failure("Floating point division by zero");
    }
    return rounded(result, mpfr_div(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Float80 MpfrEngine::squareRoot(Float80 a) {
    const ExtendedRange range;
    Number x(a), result;
    // The root of -0 is -0: only values strictly below zero are invalid.
    if (mpfr_sgn(x.get()) < 0)
        invalid();
    return rounded(result, mpfr_sqrt(result.get(), x.get(), MPFR_RNDN));
}

double MpfrEngine::toDouble(Float80 a) {
    const ExtendedRange range;
    Number x(a);
    // MPFR rounds to the double format itself, its denormals included.
    const double result = mpfr_get_d(x.get(), MPFR_RNDN);
    if (std::isinf(result))
        overflow();
    return result;
}

std::optional<Float80> MpfrEngine::fromDecimal(const DecimalNumber &number) {
    if (number.digits.empty())
        return Float80{0, number.negative ? signBit : std::uint16_t{0}};
    return fromText((number.negative ? "-" : "") + number.digits + 'e' +
                    std::to_string(number.scale));
}

std::optional<Float80> MpfrEngine::fromText(std::string_view text) {
    const ExtendedRange range;
    const std::string terminated(text);
    Number result;
    char *end = nullptr;
    const int ternary = mpfr_strtofr(result.get(), terminated.c_str(), &end, 10, MPFR_RNDN);
    if (terminated.empty() || end != terminated.c_str() + terminated.size())
        return std::nullopt;
    mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
    if (!mpfr_number_p(result.get())) // beyond the largest value, or a text for NaN
        return std::nullopt;
    return result.bits();
}

} // namespace scoring

#pragma once

// What the scoring tests share: extended values shown and compared exactly.

#include "scoring/float80.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>

static_assert(LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384,
              "The scoring tests state extended values as long double literals, which must hold "
              "every extended value exactly.");

namespace scoring {

// Test messages show the sign and exponent word and the significand in hexadecimal.
inline void PrintTo(const Float80 &value, std::ostream *out) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", value.signExponent,
                  static_cast<unsigned long long>(value.significand));
    *out << text;
}

} // namespace scoring

namespace scoring_test {

// An extended value written as its sign-and-exponent word and its significand.
inline scoring::Float80 bits(std::uint16_t signExponent, std::uint64_t significand) {
    return {significand, signExponent};
}

// An extended value as a long double, exactly: on x86-64 long double is the extended format
// itself; elsewhere the wider long double (binary128) holds every extended value.
inline long double exactly(scoring::Float80 value) {
    const auto parts = scoring::float80::partsOf(value);
    const long double magnitude =
        std::ldexp(static_cast<long double>(parts.significand), parts.exponent - 63);
    return parts.negative ? -magnitude : magnitude;
}

} // namespace scoring_test

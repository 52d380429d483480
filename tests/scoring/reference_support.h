#pragma once

// The reference engines that the portable one is held to, as many as this build has: the x87
// unit (x86-64, not on Windows) and GNU MPFR (everywhere but Windows); and the outcome of one
// operation in any engine, compared exactly.

#include "scoring/failure.h"
#include "scoring/float80.h"
#if FELVORA_MPFR_REFERENCE
#include "scoring/mpfr/mpfr_engine.h"
#endif
#if FELVORA_X87_REFERENCE
#include "scoring/x87/hardware_engine.h"
#endif
#if !FELVORA_MPFR_REFERENCE && !FELVORA_X87_REFERENCE
#error "The engine tests need a reference engine: link scoring_mpfr or scoring_x87."
#endif

#include "scoring_support.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <type_traits>

namespace scoring_test {

// Calls f.template operator()<Engine>(name) for each reference engine of this build.
template <class F> void forEachReference(F &&f) {
#if FELVORA_X87_REFERENCE
    f.template operator()<scoring::HardwareEngine>("x87");
#endif
#if FELVORA_MPFR_REFERENCE
    f.template operator()<scoring::MpfrEngine>("MPFR");
#endif
}

// A value of an engine as the 80 bits, and back.
inline scoring::Float80 bitsOf(scoring::Float80 a) {
    return a;
}
#if FELVORA_X87_REFERENCE
inline scoring::Float80 bitsOf(long double a) {
    return scoring::HardwareEngine::bitsOf(a);
}
#endif
template <class Engine> typename Engine::Value valueOf(scoring::Float80 bits) {
    if constexpr (std::is_same_v<typename Engine::Value, scoring::Float80>)
        return bits;
    else
        return Engine::valueOf(bits);
}

// What one operation gave: its bits or its double, or its failure's message.
struct Outcome {
    scoring::Float80 bits;
    double asDouble = 0;
    std::string failure;
    bool operator==(const Outcome &other) const {
        return failure == other.failure && bits == other.bits &&
               std::bit_cast<std::uint64_t>(asDouble) ==
                   std::bit_cast<std::uint64_t>(other.asDouble);
    }
};

inline std::ostream &operator<<(std::ostream &out, const Outcome &o) {
    if (!o.failure.empty())
        return out << o.failure;
    char text[32];
    std::snprintf(text, sizeof text, " / %a", o.asDouble);
    return out << testing::PrintToString(o.bits) << text;
}

template <class F> Outcome outcome(F &&f) {
    Outcome o;
    try {
        using R = decltype(f());
        const R r = f();
        if constexpr (std::is_same_v<R, double>)
            o.asDouble = r;
        else
            o.bits = bitsOf(r);
    } catch (const scoring::Failure &failure) {
        o.failure = failure.what();
    }
    return o;
}

} // namespace scoring_test

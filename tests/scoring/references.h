#pragma once

// The reference engines that the portable one is held to, as many as this build has (the x87 unit
// on x86-64, GNU MPFR everywhere but Windows), for the engine tests and the engine sweep alike.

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

} // namespace scoring_test

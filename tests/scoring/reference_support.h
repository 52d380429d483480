#pragma once

// The reference engines that the portable one is held to, as many as this build has: the x87
// unit (x86-64, not on Windows) and GNU MPFR (everywhere but Windows); and the outcome of one
// operation in any engine, compared exactly.

#include "scoring/failure.h"
#include "scoring/float80.h"
#include "tests/scoring/references.h"

#include "scoring_support.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <type_traits>

namespace scoring_test {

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

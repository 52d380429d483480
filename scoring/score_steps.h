#pragma once

// The score and the input check step by step in a given engine; score() and check() run them
// in the portable engine, the tests that hold it to the x87 unit in both.

#include "scoring/number_text.h"

#include <optional>
#include <string_view>

namespace scoring {

template <class Engine>
double scoreWith(std::string_view length, std::string_view kpoint, std::string_view mark1,
                 std::string_view mark2, std::string_view mark3, std::string_view separator) {
    using E = Engine;
    const auto l = StrToFloat<E>(length, separator);
    const auto k = StrToFloat<E>(kpoint, separator);
    const auto lengthPoints =
        E::multiply(E::subtract(E::divide(l, k), E::twoThirds), E::lengthFactor);
    auto sum = E::add(StrToFloat<E>(mark1, separator), lengthPoints);
    sum = E::add(StrToFloat<E>(mark2, separator), sum);
    sum = E::add(StrToFloat<E>(mark3, separator), sum);
    return E::toDouble(sum);
}

template <class Engine>
std::optional<double> checkWith(std::string_view kpoint, std::string_view length,
                                std::string_view separator) {
    using E = Engine;
    try {
        // Texts that are no numbers are the usual failure while typing: they are told apart
        // without the cost of an exception.
        // Both are read before any step, since a text that is no number makes the result
        // nothing whatever the steps would give.
        const auto k = readNumber<E>(kpoint, separator);
        if (!k)
            return std::nullopt;
        const auto l = readNumber<E>(length, separator);
        if (!l)
            return std::nullopt;
        const auto r = E::divide(E::one, E::squareRoot(*k));
        return E::toDouble(E::add(r, E::squareRoot(*l)));
    } catch (...) {
        // The check is silent: any failure, even running out of memory on a huge text,
        // just means the button stays disabled.
        return std::nullopt;
    }
}

} // namespace scoring

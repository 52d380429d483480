#pragma once

#include "scoring/decimal_number.h"
#include "scoring/failure.h"
#include "scoring/program_engine.h"

#include <optional>
#include <string>
#include <string_view>

namespace scoring {

// A number text read by the given engine: the extended value nearest to the number written,
// or nothing when the text is no number or the value lies beyond the extended format.
template <class Engine>
std::optional<typename Engine::Value> readNumberWith(std::string_view text,
                                                     std::string_view separator) {
    const auto number = parseNumberText(text, separator);
    if (!number)
        return std::nullopt;
    return Engine::fromDecimal(*number);
}

// The same, throwing Failure with "'<text>' is not a valid floating point value" instead.
template <class Engine>
typename Engine::Value readTextWith(std::string_view text, std::string_view separator) {
    if (const auto value = readNumberWith<Engine>(text, separator))
        return *value;
    throw Failure("'" + std::string(text) + "' is not a valid floating point value");
}

// StrToFloat without the exception: the value, or nothing when the text is no number.
std::optional<Extended> readNumber(std::string_view text, std::string_view separator);

} // namespace scoring

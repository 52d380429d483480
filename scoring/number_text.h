#pragma once

#include "scoring/decimal_number.h"
#include "scoring/failure.h"
#include "scoring/portable_engine.h"

#include <optional>
#include <string>
#include <string_view>

namespace scoring {

// Reads a number text written with the given decimal separator: blanks, an optional sign,
// digits with an optional separator and fraction, an optional exponent, blanks. Gives the
// extended value nearest to the number written, or nothing when the text is no number or the
// value lies beyond the extended format. The program reads in the portable engine; the tests
// also read in the x87 unit, to hold the two to the same bits.
template <class Engine = PortableEngine>
std::optional<typename Engine::Value> readNumber(std::string_view text,
                                                 std::string_view separator) {
    const auto number = parseNumberText(text, separator);
    if (!number)
        return std::nullopt;
    return Engine::fromDecimal(*number);
}

// The failure of a text that is no number: "'<text>' is not a valid floating point value".
Failure notAFloatingPointValue(std::string_view text);

// The same reading, throwing that failure instead of giving nothing.
template <class Engine = PortableEngine>
typename Engine::Value StrToFloat(std::string_view text, std::string_view separator) {
    if (const auto value = readNumber<Engine>(text, separator))
        return *value;
    throw notAFloatingPointValue(text);
}

// Writes the points text: fixed notation with exactly one digit after the separator, or the
// exponent form from 10^10 on. Halves of the last kept digit round away from zero.
std::string FloatToStrF(double value, std::string_view separator);

} // namespace scoring

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scoring {

// A number text as the grammar reads it: value = digits x 10^scale, negated when `negative`.
// `digits` has neither leading nor trailing zeros; it is empty for zero.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long long scale = 0;
};

// Reads blanks, an optional sign, digits with an optional separator and fraction, an optional
// exponent (digits read while its value is below 500) and blanks; nothing when the text does
// not follow that grammar.
std::optional<DecimalNumber> parseNumberText(std::string_view text, std::string_view separator);

} // namespace scoring

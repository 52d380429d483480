/*
 * Parses a stored integer in order: sign, base prefix, digits, range check, and the sign applied
 * last.
 */
#include "settings/integer_text.h"

#include <charconv>
#include <cstdint>

namespace settings {

std::optional<int> integerOf(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // Nothing left after the sign or prefix, as in "-" or "$", is no integer; nor is a second
    // sign, as in "$-1".
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The digits must reach the end of the text, so "12px" is refused rather than read as 12.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Decimal values must fit the signed range; hexadecimal ones are 32-bit patterns.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    if (magnitude > limit)
        return std::nullopt;
    const std::int64_t value =
        base == 16 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude))
                   : static_cast<std::int64_t>(magnitude);
    // Negated in 64 bits because "-$80000000" turns -2147483648 into 2147483648, too large for an
    // int: the check below then gives nothing.
    const std::int64_t signedValue = negative ? -value : value;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(signedValue);
}

} // namespace settings

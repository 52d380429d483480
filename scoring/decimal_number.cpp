#include "scoring/decimal_number.h"

namespace scoring {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The exponent is read only while its value stays below 500; a digit after that point is
// left unread and so makes the text no number.
constexpr int exponentReadLimit = 500;

} // namespace

std::optional<DecimalNumber> parseNumberText(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text[i] == ' ')
            ++i;
    };

    DecimalNumber number;
    skipBlanks();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }

    // All digits before and after the separator form one integer, kept without leading zeros.
    bool mantissaSeen = false;
    const auto readDigits = [&](bool fraction) {
        for (; i < n && isDigit(text[i]); ++i) {
            mantissaSeen = true;
            if (fraction)
                --number.scale;
            if (number.digits.empty() && text[i] == '0')
                continue;
            number.digits.push_back(text[i]);
        }
    };
    readDigits(false);
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        mantissaSeen = true;
        i += separator.size();
        readDigits(true);
    }
    if (!mantissaSeen)
        return std::nullopt;

    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        while (i < n && isDigit(text[i]) && exponent < exponentReadLimit)
            exponent = exponent * 10 + (text[i++] - '0');
        number.scale += exponentNegative ? -exponent : exponent;
    }

    skipBlanks();
    if (i != n)
        return std::nullopt;

    // Trailing zeros go into the scale.
    const std::size_t significant = number.digits.find_last_not_of('0') + 1;
    number.scale += static_cast<long long>(number.digits.size() - significant);
    number.digits.resize(significant);
    if (number.digits.empty())
        number.scale = 0;
    return number;
}

} // namespace scoring

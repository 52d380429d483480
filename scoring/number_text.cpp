#include "scoring/number_text.h"

#include "scoring/number_reader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace scoring {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The exponent is read only while its value stays below 500; a digit after that point is
// left unread and so makes the text no number.
constexpr int exponentReadLimit = 500;

} // namespace

std::optional<long double> readNumber(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text[i] == ' ')
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // All digits before and after the separator form one integer; `digits` keeps it without
    // leading zeros, and `scale` is the power of ten it is to be multiplied by.
    std::string digits;
    long long scale = 0;
    bool mantissaSeen = false;
    const auto readDigits = [&](bool fraction) {
        for (; i < n && isDigit(text[i]); ++i) {
            mantissaSeen = true;
            if (fraction)
                --scale;
            if (digits.empty() && text[i] == '0')
                continue;
            digits.push_back(text[i]);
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
        scale += exponentNegative ? -exponent : exponent;
    }

    skipBlanks();
    if (i != n)
        return std::nullopt;

    if (digits.empty())
        return negative ? -0.0L : 0.0L;

    // Trailing zeros only make the text longer for the C library's reader.
    std::size_t significant = digits.find_last_not_of('0') + 1;
    scale += static_cast<long long>(digits.size() - significant);
    digits.resize(significant);

    // Digits and an exponent, without a decimal point, read the same in every C locale;
    // strtold rounds the exact decimal value to the nearest extended value.
    digits += 'e';
    digits += std::to_string(scale);
    const long double magnitude = std::strtold(digits.c_str(), nullptr);
    if (std::isinf(magnitude))
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

long double StrToFloat(std::string_view text, std::string_view separator) {
    if (const auto value = readNumber(text, separator))
        return *value;
    throw Failure("'" + std::string(text) + "' is not a valid floating point value");
}

std::string FloatToStrF(double value, std::string_view separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    std::string zero = "0";
    zero.append(separator).push_back('0');
    if (value == 0)
        return zero;

    // 18 significant digits of |value|, rounded to nearest: "d.ddddddddddddddddde+XX". The
    // C++ conversion is exact and, unlike printf, ignores the C locale.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, 17);
    *written.ptr = '\0';
    std::string digits;
    digits.push_back(buffer[0]);
    digits.append(buffer + 2, 17);
    int e = std::atoi(buffer + 20) + 1; // digits before the decimal point

    // Keep the digits up to the first place after the point, at most ten of them; the first
    // dropped digit rounds the kept ones half away from zero.
    const int keep = std::min(10, e + 1);
    if (keep < 0)
        return zero;
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int position = keep - 1;
        for (; position >= 0 && digits[static_cast<std::size_t>(position)] == '9'; --position)
            digits[static_cast<std::size_t>(position)] = '0';
        if (position >= 0) {
            ++digits[static_cast<std::size_t>(position)];
        } else {
            digits.insert(digits.begin(), '1');
            ++e;
        }
    }
    const std::size_t lastNonZero = digits.find_last_not_of('0');
    if (lastNonZero == std::string::npos)
        return zero;
    digits.resize(lastNonZero + 1);

    std::string text = value < 0 ? "-" : "";
    if (e <= 10) {
        const std::size_t integerDigits = static_cast<std::size_t>(std::max(e, 0));
        if (integerDigits == 0)
            text += '0';
        for (std::size_t d = 0; d < integerDigits; ++d)
            text += d < digits.size() ? digits[d] : '0';
        text += separator;
        text += integerDigits < digits.size() ? digits[integerDigits] : '0';
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(e - 1);
    }
    return text;
}

} // namespace scoring

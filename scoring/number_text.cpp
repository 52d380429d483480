#include "scoring/number_text.h"

#include "scoring/std_compat.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace scoring {

Failure notAFloatingPointValue(std::string_view text) {
    std::string message = "'";
    message.append(text).append("' is not a valid floating point value");
    return Failure(message);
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

    // 18 significant digits of |value|, rounded to nearest: "d.ddddddddddddddddde+XX", exactly
    // and with "." whatever the C locale says (std_compat.h).
    char buffer[64];
    *std_compat::scientific(buffer, buffer + sizeof buffer - 1, std::fabs(value), 17) = '\0';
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

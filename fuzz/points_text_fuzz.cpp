// The points text for any double: fixed form with exactly one digit after the separator, or the
// exponent form from 10^10 on; never a minus before a zero; and close to the value written.
#include "finding.h"
#include "scoring/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool digits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string text = scoring::FloatToStrF(value, ",");
    if (!std::isfinite(value))
        return 0;

    std::string_view body = text;
    const bool negative = body.starts_with('-');
    if (negative)
        body.remove_prefix(1);
    const std::size_t comma = body.find(',');
    const std::size_t e = body.find('E');
    if (e == std::string::npos) {
        // Fixed: digits, the separator, one digit.
        if (comma == std::string::npos || !digits(body.substr(0, comma)) ||
            body.size() != comma + 2 || !digits(body.substr(comma + 1)))
            finding("fixed form is not digits, separator, one digit");
        if (negative && body == "0,0")
            finding("a minus before zero");
    } else {
        // Exponent form: one digit, maybe the separator and more, "E", the exponent.
        const std::string_view mantissa = body.substr(0, e);
        if (!digits(body.substr(e + 1)) || mantissa.empty() || mantissa[0] == '0' ||
            (comma == std::string::npos ? mantissa.size() != 1
                                        : comma != 1 || !digits(mantissa.substr(2))))
            finding("malformed exponent form");
        if (std::fabs(value) < 9.9999999995e9)
            finding("exponent form below 10^10");
    }
    // A minus sign exactly when a negative value did not round to zero.
    if (negative != (value < 0 && body != "0,0"))
        finding("sign does not match the value");

    // The C library reads the text with a full stop; in extended, since the last digits
    // written may round beyond the largest double.
    std::string c = text;
    if (const std::size_t separator = c.find(','); separator != std::string::npos)
        c[separator] = '.';
    const long double shown = std::strtold(c.c_str(), nullptr);
    const long double error = std::fabs(shown - value);
    // Rounded to tenths, or to ten significant digits for large values.
    if (error > 0.05L + 1e-9L * std::fabs(value) && error > 5.0000001e-10L * std::fabs(value))
        finding("the text is far from the value");
    return 0;
}

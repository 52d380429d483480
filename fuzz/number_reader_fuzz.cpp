// The number reader on any bytes: no crash; an accepted text has the value that GNU MPFR's own
// reader (and on x86-64 the C library's) gives the same number written in the C library's form,
// and a rejected text really breaks the grammar, as a second, independent matcher sees it; the
// portable engine reads every text to the same bits as MPFR and the x87 unit, or rejects it as
// well.
#include "finding.h"
#include "scoring/mpfr/mpfr_engine.h"
#include "scoring/number_text.h"
#if FELVORA_X87_REFERENCE
#include "scoring/x87/hardware_engine.h"
#endif

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar again, written as a plain scan: gives the text in the C library's own form
// ("-123.45e67"), or nothing when the text is no number.
std::optional<std::string> cForm(std::string_view s, std::string_view separator) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::string out;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        out += s[i++];
    std::string whole, fraction;
    while (i < s.size() && digit(s[i]))
        whole += s[i++];
    bool hasSeparator = false;
    if (s.substr(i, separator.size()) == separator) {
        hasSeparator = true;
        i += separator.size();
        while (i < s.size() && digit(s[i]))
            fraction += s[i++];
    }
    if (whole.empty() && !hasSeparator)
        return std::nullopt;
    out += (whole.empty() ? "0" : whole) + "." + fraction + "0";
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        std::string sign = "+";
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            sign = s[i++];
        std::string exponent;
        while (i < s.size() && digit(s[i]))
            exponent += s[i++];
        // Digits are read while the value is below 500: every digit but the last must form
        // a number below 500 (leading zeros count for nothing).
        const std::size_t first = exponent.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "" : exponent.substr(first);
        if (significant.size() > 1) {
            const std::string head = significant.substr(0, significant.size() - 1);
            if (head.size() > 3 || std::stoi(head) >= 500)
                return std::nullopt;
        }
        out += "e" + sign + (significant.empty() ? "0" : significant);
    }
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i != s.size())
        return std::nullopt;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view separator = (data[0] & 1) ? "," : ".";
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);

    const auto value = scoring::readNumber(text, separator);
    const auto mpfr = scoring::readNumber<scoring::MpfrEngine>(text, separator);
    if (value.has_value() != mpfr.has_value())
        finding("the portable engine and MPFR disagree on whether the text is a number");
    if (value && *value != *mpfr)
        finding("the portable engine read the text to other bits than MPFR");
#if FELVORA_X87_REFERENCE
    const auto x87 = scoring::readNumber<scoring::HardwareEngine>(text, separator);
    if (value.has_value() != x87.has_value())
        finding("the portable engine and the x87 unit disagree on whether the text is a number");
    if (value && *value != scoring::HardwareEngine::bitsOf(*x87))
        finding("the portable engine read the text to other bits than the x87 unit");
#endif
    const auto form = cForm(text, separator);
    if (!form) {
        if (value)
            finding("accepted a text outside the grammar");
        return 0;
    }
    const auto reference = scoring::MpfrEngine::fromText(*form);
    if (!reference) {
        if (value)
            finding("accepted a value beyond extended");
        return 0;
    }
    if (!value || *value != *reference)
        finding("rejected a number, or read it to another value");
#if FELVORA_X87_REFERENCE
    errno = 0;
    const long double inC = std::strtold(form->c_str(), nullptr); // "C" locale: "." point
    if (std::isinf(inC) || *value != scoring::HardwareEngine::bitsOf(inC))
        finding("read the text to another value than the C library");
#endif
    return 0;
}

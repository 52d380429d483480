#include "scoring/score.h"

#include "scoring/extended.h"
#include "scoring/number_reader.h"
#include "scoring/number_text.h"

namespace scoring {

namespace {

// 2/3 rounded to the nearest extended value: significand 0xAAAAAAAAAAAAAAAB, exponent -1.
constexpr long double twoThirds = 0xAAAAAAAAAAAAAAABp-64L;
constexpr long double lengthFactor = 180.0L;

} // namespace

double score(std::string_view length, std::string_view kpoint, std::string_view mark1,
             std::string_view mark2, std::string_view mark3, std::string_view separator) {
    using namespace extended;
    const long double l = StrToFloat(length, separator);
    const long double k = StrToFloat(kpoint, separator);
    const long double lengthPoints = multiply(subtract(divide(l, k), twoThirds), lengthFactor);
    long double sum = add(StrToFloat(mark1, separator), lengthPoints);
    sum = add(StrToFloat(mark2, separator), sum);
    sum = add(StrToFloat(mark3, separator), sum);
    return toDouble(sum);
}

std::optional<double> check(std::string_view kpoint, std::string_view length,
                            std::string_view separator) {
    using namespace extended;
    try {
        // Texts that are no numbers are the usual failure while typing: they are told apart
        // without the cost of an exception.
        const auto k = readNumber(kpoint, separator);
        if (!k)
            return std::nullopt;
        const long double r = divide(1.0L, squareRoot(*k));
        const auto l = readNumber(length, separator);
        if (!l)
            return std::nullopt;
        return toDouble(add(r, squareRoot(*l)));
    } catch (...) {
        // The check is silent: any failure, even running out of memory on a huge text,
        // just means the button stays disabled.
        return std::nullopt;
    }
}

} // namespace scoring

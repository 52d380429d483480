#pragma once

#include <optional>
#include <string_view>

namespace scoring {

// StrToFloat without the exception: the value, or nothing when the text is no number.
std::optional<long double> readNumber(std::string_view text, std::string_view separator);

} // namespace scoring

#pragma once

#include <optional>
#include <string_view>

namespace settings {

// A stored integer as Windows' profile reader takes it: an optionally signed decimal integer,
// or hexadecimal after "$" or "0x" (a 32-bit pattern, so $FFFFFFFF is -1). Nothing when the
// text is no 32-bit integer.
std::optional<int> integerOf(std::string_view text);

} // namespace settings

#pragma once

#include <string>
#include <string_view>

namespace handlers {

// The message as the error box shows it (UTF-8): with a full stop appended, unless it ends in one
// or in a character that sorts below it in the code page (a blank, "-", ",", ")" and the like).
// Every character beyond ASCII sorts above the full stop.
std::string withFullStop(std::string_view message);

} // namespace handlers

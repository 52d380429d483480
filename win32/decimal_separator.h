#pragma once

#include <string>

namespace win32 {

// The decimal separator of the user's regional settings, as they are now (UTF-8); "." when they
// name none.
std::string decimalSeparator();

} // namespace win32

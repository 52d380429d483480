#pragma once

#include "text/wide.h"
#include "win32/windows_api.h"

#include <string>

namespace win32 {

// A window's text, whatever its length.
std::wstring windowText(HWND window);

} // namespace win32

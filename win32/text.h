#pragma once

#include "settings/windows/wide_text.h"
#include "win32/windows_api.h"

#include <string>
#include <string_view>

// The window's texts are UTF-16; the handlers take and give UTF-8.
namespace text {

using settings::windows::utf8;
using settings::windows::wide;

// A window's text, whatever its length.
std::wstring of(HWND window);

} // namespace text

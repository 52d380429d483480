#pragma once

#include "win32/windows_api.h"

#include <string>
#include <string_view>

// The window's texts are UTF-16; the handlers take and give UTF-8.
namespace text {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view wide);

// A window's text, whatever its length.
std::wstring of(HWND window);

} // namespace text

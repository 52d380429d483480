#pragma once

#include <string>
#include <string_view>

// Windows names files and windows in UTF-16; the program's own texts are UTF-8. The one
// conversion between them for the Windows edition.
namespace text::wide {

std::wstring fromUtf8(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

} // namespace text::wide

#pragma once

#include <string>
#include <string_view>

// Windows names files and windows in UTF-16; the program's own texts are UTF-8. The one
// conversion between them for the Windows edition.
namespace settings::windows {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view wide);

} // namespace settings::windows

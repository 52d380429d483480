#pragma once

#include <string>
#include <string_view>

// Windows-1250, the Central European code page in which the settings file is written, so that
// it can be read and written by the Windows program that shares it.
namespace text::cp1250 {

// Whether the code page has a byte for this character.
bool canEncode(char32_t codePoint);

// UTF-8 to Windows-1250. A character the code page cannot hold, or a byte that is not valid
// UTF-8, becomes "?".
std::string fromUtf8(std::string_view utf8);

// Windows-1250 to UTF-8. The five bytes the code page leaves unassigned (0x81, 0x83, 0x88,
// 0x90, 0x98) map to the control characters of the same number, as Windows maps them, so that
// every byte survives a round trip.
std::string toUtf8(std::string_view bytes);

} // namespace text::cp1250

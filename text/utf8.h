#pragma once

#include <string>
#include <string_view>

// UTF-8, the encoding of every name and value at the settings file's interface.
namespace text::utf8 {

// Decodes one character at `position` and moves past it; an invalid sequence gives U+FFFD and
// moves one byte.
char32_t nextCodePoint(std::string_view utf8, std::size_t &position);

void append(std::string &out, char32_t codePoint);

// The text with every invalid sequence replaced by U+FFFD, so that it can go into a Unicode file.
std::string valid(std::string_view text);

} // namespace text::utf8

#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-16 files, as Windows' own editors save them, read and written without loss.
namespace text::utf16 {

// The UTF-8 text of UTF-16 bytes (without their byte order mark), or nothing when the bytes are
// not well-formed UTF-16 (an odd count, a lone surrogate).
std::optional<std::string> toUtf8(std::string_view bytes, bool bigEndian);

// Valid UTF-8 (as produced above or by the code page conversion) to UTF-16 bytes.
std::string fromUtf8(std::string_view utf8, bool bigEndian);

} // namespace text::utf16

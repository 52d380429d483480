#pragma once

#include "settings/file_text.h"

#include <string>
#include <string_view>

namespace settings {

// Reads keys from a settings file's text the way Windows' profile functions do. Names and values
// are UTF-8; a file that is missing or cannot be read (no text) gives every default.
class IniReader {
public:
    explicit IniReader(const FileText *file) : file_(file) {}

    // The value; the default only when the key is missing (an empty value reads as empty).
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view default_value) const;

    // The value as a decimal integer, or hexadecimal after "$" or "0x"; the default when the key
    // is missing or its value is no 32-bit integer.
    int ReadInteger(std::string_view section, std::string_view key, int default_value) const;

private:
    const FileText *file_;
};

} // namespace settings

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of an INI file, read and edited the way Windows' private-profile functions do.
// Names, values and the text are bytes in the file's own encoding; the caller converts.
namespace settings::ini_text {

// The value of the first `key` in the first `[section]`: blanks around it trimmed and one pair
// of matching quotes removed. Section and key names match regardless of ASCII letter case.
// Nothing when the section or the key is missing.
std::optional<std::string> find(std::string_view text, std::string_view section,
                                std::string_view key);

// Sets `key` to `value` in the text itself, so that a large file is not copied. Only that key's
// line changes; a new key goes at the end of its section and a new section at the end of the
// text. Every other byte stays as it was.
void setValue(std::string &text, std::string_view section, std::string_view key,
              std::string_view value);

// A copy of the text with `key` set to `value`.
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

} // namespace settings::ini_text

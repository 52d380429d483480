/*
 * Looks a key up in the file's own encoding and gives its value as UTF-8 or as an integer.
 */
#include "settings/ini_reader.h"

#include "settings/ini_text.h"
#include "settings/integer_text.h"

namespace settings {

std::string IniReader::ReadString(std::string_view section, std::string_view key,
                                  std::string_view default_value) const {
    if (!file_)
        return std::string(default_value);
    // find compares bytes, so the names are converted first: the "é" of "délka" is two bytes in
    // UTF-8 but one in Windows-1250.
    const auto value = ini_text::find(file_->text(), file_->toText(section), file_->toText(key));
    return value ? file_->fromText(*value) : std::string(default_value);
}

int IniReader::ReadInteger(std::string_view section, std::string_view key,
                           int default_value) const {
    return integerOf(ReadString(section, key, "")).value_or(default_value);
}

} // namespace settings

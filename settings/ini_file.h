#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

// A write that the file refused: "Unable to write to <path>". The file is as it was.
class WriteRefused : public std::runtime_error {
public:
    explicit WriteRefused(const std::filesystem::path &path);
};

// An INI file in Windows-1250, as the older Windows edition reads and writes it. The object holds
// only the path: every call reads or writes the file at once. Texts at this interface are UTF-8;
// a file that starts with a UTF-8 byte order mark is read and written as UTF-8.
class TIniFile {
public:
    explicit TIniFile(std::filesystem::path path);

    const std::filesystem::path &FileName() const { return path_; }

    // The value as a decimal integer, or hexadecimal after "$" or "0x"; the default when the key
    // is missing or its value is no 32-bit integer.
    int ReadInteger(std::string_view section, std::string_view key, int default_value) const;

    // The value; the default only when the key is missing (an empty value reads as empty). A
    // file that cannot be read counts as missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view default_value) const;

    void WriteInteger(std::string_view section, std::string_view key, int value);

    // Throws WriteRefused when the file cannot be written.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::filesystem::path path_;
};

} // namespace settings

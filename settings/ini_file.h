#pragma once

#include "settings/file_text.h"
#include "settings/store.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

// An INI file in Windows-1250 with CRLF line ends, read and written the way Windows' private
// profile functions do. Texts at this interface are UTF-8; a file that starts with a byte order
// mark is read and written in its own encoding (FileText). The file is read once, at the first
// read, and the reads answer from that text; every write goes to the file at once: a whole
// read-modify-write under the directory's lock, so that keys that another program wrote
// meanwhile are kept.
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

    // Throws WriteRefused ("Unable to write to <path>") when the file cannot be written; the
    // file is then as it was.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Several keys of one section in one save, so that a program closing at the same moment
    // saves either all of its values or none: another one's save never mixes into them. Throws
    // WriteRefused, and then none of the keys was written.
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    void WriteStrings(std::string_view section, std::initializer_list<Entry> entries);

private:
    // The text loaded at the first read (or written by the last write; a refused write drops it
    // and the next read loads again); nothing inside when the file could not be read.
    const FileText *loaded() const;

    std::filesystem::path path_;
    mutable std::optional<std::optional<FileText>> loaded_;
};

} // namespace settings

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The settings file split into its byte order mark and its text. The file is Windows-1250 with
// CRLF line ends unless it starts with a byte order mark; a file that a Unicode editor saved
// (UTF-8, UTF-16 of either byte order) is read and written in its own encoding. The text is in
// the bytes the INI reader works on: Windows-1250 bytes for a Windows-1250 file, UTF-8 for the
// Unicode ones.
class FileText {
public:
    // Nothing when the file claims UTF-16 but is not well-formed: its text cannot be known, and
    // writing to it could only damage it.
    static std::optional<FileText> decode(std::string content);

    // Names and values at the interface are UTF-8. A Windows-1250 file holds what the code page
    // can ("?" for the rest); a Unicode file holds every character.
    std::string toText(std::string_view utf8) const;
    std::string fromText(std::string_view text) const;

    const std::string &text() const { return text_; }
    // Sets a key of a section in the text itself (names and value in UTF-8).
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes: the mark and the text in the file's encoding. A Windows-1250 file's are
    // its text itself; the others are made in `buffer`.
    std::string_view fileBytes(std::string &buffer) const;

private:
    enum class Encoding { cp1250, utf8, utf16le, utf16be };
    FileText(Encoding encoding, std::string text) : encoding_(encoding), text_(std::move(text)) {}

    Encoding encoding_;
    std::string text_;
};

} // namespace settings

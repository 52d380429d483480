/*
 * Turns a settings file's bytes into text that the INI functions can search and edit, and back
 * into bytes. The mark at the start picks the encoding once, in decode. From then on names and
 * values are converted to match the held text, edits change that text alone, and fileBytes puts
 * the mark and the encoding back.
 */
#include "settings/file_text.h"

#include "settings/ini_text.h"
#include "text/cp1250.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace settings {

namespace cp1250 = text::cp1250;
namespace utf16 = text::utf16;
namespace utf8 = text::utf8;

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF", utf16leMark = "\xFF\xFE",
                           utf16beMark = "\xFE\xFF";

} // namespace

std::optional<FileText> FileText::decode(std::string content) {
    if (content.starts_with(utf8Mark)) {
        content.erase(0, utf8Mark.size());
        return FileText(Encoding::utf8, std::move(content));
    }
    for (const bool bigEndian : {false, true}) {
        const std::string_view mark = bigEndian ? utf16beMark : utf16leMark;
        if (!content.starts_with(mark))
            continue;
        auto text = utf16::toUtf8(std::string_view(content).substr(mark.size()), bigEndian);
        if (!text)
            return std::nullopt;
        return FileText(bigEndian ? Encoding::utf16be : Encoding::utf16le, std::move(*text));
    }
    // A file without a mark counts as Windows-1250, even when its bytes happen to be valid UTF-8.
    return FileText(Encoding::cp1250, std::move(content));
}

std::string FileText::toText(std::string_view utf8) const {
    return encoding_ == Encoding::cp1250 ? cp1250::fromUtf8(utf8) : utf8::valid(utf8);
}

std::string FileText::fromText(std::string_view text) const {
    return encoding_ == Encoding::cp1250 ? cp1250::toUtf8(text) : std::string(text);
}

void FileText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    ini_text::setValue(text_, toText(section), toText(key), toText(value));
}

// The view points into text_ or into `buffer`, so `buffer` must outlive it, and a later setValue
// may leave it dangling.
std::string_view FileText::fileBytes(std::string &buffer) const {
    switch (encoding_) {
    case Encoding::utf8:
        buffer = std::string(utf8Mark) + text_;
        return buffer;
    case Encoding::utf16le:
        buffer = std::string(utf16leMark) + utf16::fromUtf8(text_, false);
        return buffer;
    case Encoding::utf16be:
        buffer = std::string(utf16beMark) + utf16::fromUtf8(text_, true);
        return buffer;
    default:
        return text_;
    }
}

} // namespace settings

#include "settings/ini_file.h"

#include "settings/cp1250.h"
#include "settings/ini_text.h"
#include "settings/safe_file.h"
#include "settings/utf16.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace settings {

namespace {

// How the file is written. The older Windows edition writes Windows-1250; a file that a Unicode
// editor saved with a byte order mark is read and written in its own encoding.
enum class Encoding { cp1250, utf8, utf16le, utf16be };

// A file split into its byte order mark and its text, the text in the bytes the INI reader works
// on: Windows-1250 bytes for a Windows-1250 file, UTF-8 for the Unicode ones.
struct FileText {
    Encoding encoding = Encoding::cp1250;
    std::string mark;
    std::string text;

    // Names and values at the interface are UTF-8; the file holds only what Windows-1250 can,
    // whatever its encoding, so that it can go back to the Windows edition.
    std::string toText(std::string_view utf8) const {
        std::string bytes = cp1250::fromUtf8(utf8);
        return encoding == Encoding::cp1250 ? bytes : cp1250::toUtf8(bytes);
    }
    std::string fromText(std::string_view bytes) const {
        return encoding == Encoding::cp1250 ? cp1250::toUtf8(bytes) : std::string(bytes);
    }

    std::string fileBytes() const {
        switch (encoding) {
        case Encoding::utf16le:
            return mark + utf16::fromUtf8(text, false);
        case Encoding::utf16be:
            return mark + utf16::fromUtf8(text, true);
        default:
            return mark + text;
        }
    }
};

// Nothing when the file claims UTF-16 but is not well-formed: its text cannot be known, and
// writing to it could only damage it.
std::optional<FileText> decode(std::string_view content) {
    constexpr std::string_view utf8Mark = "\xEF\xBB\xBF", utf16leMark = "\xFF\xFE",
                               utf16beMark = "\xFE\xFF";
    if (content.starts_with(utf8Mark))
        return FileText{Encoding::utf8, std::string(utf8Mark), std::string(content.substr(3))};
    for (const bool bigEndian : {false, true}) {
        const std::string_view mark = bigEndian ? utf16beMark : utf16leMark;
        if (!content.starts_with(mark))
            continue;
        auto text = utf16::toUtf8(content.substr(2), bigEndian);
        if (!text)
            return std::nullopt;
        return FileText{bigEndian ? Encoding::utf16be : Encoding::utf16le, std::string(mark),
                        *text};
    }
    return FileText{Encoding::cp1250, "", std::string(content)};
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // Decimal values must fit the signed range; hexadecimal ones are 32-bit patterns, so $FFFFFFFF
    // is -1.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    if (magnitude > limit)
        return std::nullopt;
    std::int64_t value = base == 16
                             ? static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude))
                             : static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

} // namespace

WriteRefused::WriteRefused(const std::filesystem::path &path)
    : std::runtime_error("Unable to write to " + path.string()) {}

TIniFile::TIniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view default_value) const {
    const auto content = safe_file::read(path_);
    const auto file = content ? decode(*content) : std::nullopt;
    if (!file)
        return std::string(default_value);
    const auto value = ini_text::find(file->text, file->toText(section), file->toText(key));
    return value ? file->fromText(*value) : std::string(default_value);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
    const auto value = parseInteger(ReadString(section, key, ""));
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return default_value;
    return static_cast<int>(*value);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    try {
        const auto target = safe_file::writeTarget(path_);
        auto file = decode(safe_file::contentForUpdate(target));
        if (!file)
            throw WriteRefused(path_);
        file->text = ini_text::withValue(file->text, file->toText(section), file->toText(key),
                                         file->toText(value));
        safe_file::replace(target, file->fileBytes());
    } catch (const safe_file::Refused &) {
        throw WriteRefused(path_);
    } catch (const std::bad_alloc &) {
        throw WriteRefused(path_);
    } catch (const std::filesystem::filesystem_error &) {
        throw WriteRefused(path_);
    }
}

} // namespace settings

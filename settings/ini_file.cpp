#include "settings/ini_file.h"

#include "settings/cp1250.h"
#include "settings/ini_text.h"
#include "settings/safe_file.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace settings {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// Converts between the interface's UTF-8 and the file's own encoding.
struct Encoding {
    bool utf8;
    std::string toFile(std::string_view text) const {
        return utf8 ? cp1250::toUtf8(cp1250::fromUtf8(text)) : cp1250::fromUtf8(text);
    }
    std::string fromFile(std::string_view bytes) const {
        return utf8 ? std::string(bytes) : cp1250::toUtf8(bytes);
    }
};

Encoding encodingOf(std::string_view content) {
    return {content.starts_with(utf8Mark)};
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
    if (!content)
        return std::string(default_value);
    const Encoding encoding = encodingOf(*content);
    const std::string_view body =
        std::string_view(*content).substr(encoding.utf8 ? utf8Mark.size() : 0);
    const auto value = ini_text::find(body, encoding.toFile(section), encoding.toFile(key));
    return value ? encoding.fromFile(*value) : std::string(default_value);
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
        const std::string content = safe_file::contentForUpdate(target);
        const Encoding encoding = encodingOf(content);
        const std::size_t bodyStart = encoding.utf8 ? utf8Mark.size() : 0;
        const std::string updated =
            content.substr(0, bodyStart) +
            ini_text::withValue(std::string_view(content).substr(bodyStart),
                                encoding.toFile(section), encoding.toFile(key),
                                encoding.toFile(value));
        safe_file::replace(target, updated);
    } catch (const safe_file::Refused &) {
        throw WriteRefused(path_);
    } catch (const std::bad_alloc &) {
        throw WriteRefused(path_);
    } catch (const std::filesystem::filesystem_error &) {
        throw WriteRefused(path_);
    }
}

} // namespace settings

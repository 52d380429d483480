/*
 * Answers reads from one cached copy of the settings file and sends writes through a locked
 * read-modify-write of the file on disk. The first read fills the cache; a write empties it,
 * applies its entries to the bytes read under the lock, and caches the result only once the
 * replacement has succeeded. Integers travel as text through the same string calls. Since even
 * const reads may fill the cache, threads sharing one object need a lock of their own.
 */
#include "settings/ini_file.h"

#include "settings/file_system.h"
#include "settings/ini_text.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace settings {

namespace {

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
    // A second sign, as in "--5" or "$-5", or a prefix with no digits after it makes the text no
    // number.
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
    // The 64-bit type leaves room for the negation: "-$80000000" gives 2147483648, which
    // ReadInteger then turns down for its default.
    std::int64_t value = base == 16
                             ? static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude))
                             : static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

} // namespace

WriteRefused::WriteRefused(const std::filesystem::path &path)
    : std::runtime_error("Unable to write to " + file_system::nameOf(path)) {}

TIniFile::TIniFile(std::filesystem::path path) : path_(std::move(path)) {}

const FileText *TIniFile::loaded() const {
    if (!loaded_) {
        auto content = file_system::read(path_);
        // A failed read is remembered too, as a filled outer optional with an empty inner one, so
        // later reads give their defaults without trying the disk again until a write resets it.
        loaded_.emplace(content ? FileText::decode(std::move(*content)) : std::nullopt);
    }
    return *loaded_ ? &**loaded_ : nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view default_value) const {
    const FileText *file = loaded();
    if (!file)
        return std::string(default_value);
    const auto value = ini_text::find(file->text(), file->toText(section), file->toText(key));
    return value ? file->fromText(*value) : std::string(default_value);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
    // With an empty default a missing key fails to parse just as a malformed value does, so both
    // end in default_value.
    const auto value = parseInteger(ReadString(section, key, ""));
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return default_value;
    return static_cast<int>(*value);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(std::string_view section, std::initializer_list<Entry> entries) {
    // The loaded text goes first: a save holds at most the file's old and new text at once.
    loaded_.reset();
    try {
        file_system::Save save(path_);
        auto file = FileText::decode(save.content());
        if (!file)
            throw file_system::Refused();
        for (const Entry &entry : entries)
            file->setValue(section, entry.key, entry.value);
        std::string buffer;
        save.replace(file->fileBytes(buffer));
        // The bytes given to replace may be a view of this file's own text, so it moves into the
        // cache only afterwards.
        loaded_.emplace(std::move(file));
    } catch (const std::exception &) {
        // Whatever stopped the save (a refusal, memory, the file system) left the file as it was.
        throw WriteRefused(path_);
    }
}

} // namespace settings

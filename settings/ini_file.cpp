#include "settings/ini_file.h"

#include "settings/file_system.h"
#include "settings/ini_reader.h"

namespace settings {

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
    return IniReader(loaded()).ReadString(section, key, default_value);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
    return IniReader(loaded()).ReadInteger(section, key, default_value);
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
        loaded_.emplace(std::move(file));
    } catch (const std::exception &) {
        // Whatever stopped the save (a refusal, memory, the file system) left the file as it was.
        throw WriteRefused(file_system::nameOf(path_));
    }
}

} // namespace settings

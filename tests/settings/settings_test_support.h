// Helpers shared by the settings tests on every system: file bytes, a temporary folder, a settings
// file's place in it, and the few things each system does its own way (posix/system_support.cpp,
// windows/system_support.cpp): a read-only file, and a folder that takes no new file.
#pragma once

#include "settings/felvora_settings.h"
#include "settings/ini_file.h"
#include "tests/file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace settings_test {

namespace fs = std::filesystem;

using test_files::bytesOf;

inline void writeBytes(const fs::path &path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// UTF-16LE bytes with their byte order mark, as Windows' editors save them.
inline std::string utf16le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A settings file as the Windows program writes it: Windows-1250, CRLF, another section around.
inline std::string windowsEditionFile() {
    return bytesOf(fs::path(FIXTURES_DIR) / "windows_edition.ini");
}

// A path's name in UTF-8, as the program's messages give it.
inline std::string utf8(const fs::path &path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

// How many entries a folder holds.
inline long entriesIn(const fs::path &dir) {
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
}

// The names of the entries in a folder, hidden ones included, in UTF-8 and in order.
inline std::vector<std::string> namesIn(const fs::path &dir) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        names.push_back(utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder in the system's temporary folder, open to every user (the POSIX tests run some
// saves as another user), removed with all it holds at the end, read-only entries too.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        do
            path_ = fs::temp_directory_path() / ("felvora-test-" + std::to_string(random()));
        while (!fs::create_directory(path_));
        fs::permissions(path_, fs::perms::all);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::all, ignored);
        for (const auto &entry : fs::recursive_directory_iterator(path_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

// A settings file's place in a fresh folder, and the refusal of a save there.
class IniFile : public testing::Test {
protected:
    void expectRefused(settings::TIniFile &ini, const std::string &value = "1") {
        try {
            ini.WriteString(settings::felvora::section, settings::felvora::lengthKey, value);
            FAIL() << "the write was not refused";
        } catch (const settings::WriteRefused &refused) {
            EXPECT_EQ(refused.what(), "Unable to write to " + utf8(ini.FileName()));
        }
    }
    TemporaryFolder folder;
    fs::path dir = folder.path();
    fs::path path = settings::felvora::filePath(dir);
};

// The system's own part (posix/ or windows/system_support.cpp).

// Makes a file read-only as the system's tools do: no write permission (POSIX), the read-only
// attribute (Windows).
void makeReadOnly(const fs::path &file);

// A folder where the save may write the settings file that it holds but make no new file, for
// as long as the object lives. POSIX: the folder without write permission (and, where the tests
// run as root, the save run as "nobody", since root passes permissions). Windows: the folder
// that tools/run-windows-tests prepares (an immutable one, since Wine run as root passes the
// read-only attribute), else the read-only attribute.
class FolderWithoutNewFiles {
public:
    // `folder`, an empty folder of the test's own, or the prepared one, holding the settings
    // file with `content`.
    FolderWithoutNewFiles(const fs::path &folder, std::string_view content);
    ~FolderWithoutNewFiles();
    FolderWithoutNewFiles(const FolderWithoutNewFiles &) = delete;
    FolderWithoutNewFiles &operator=(const FolderWithoutNewFiles &) = delete;

    // Why this system or user can have no such folder here; empty when the folder is there.
    const std::string &whyNot() const { return whyNot_; }
    const fs::path &folder() const { return folder_; }
    fs::path file() const { return folder_ / "Felvora.ini"; }

    // Runs `save` as the process that may make no new file in the folder; its status, or 98
    // where it threw.
    int save(const std::function<int()> &save) const;

private:
    fs::path folder_;
    std::string whyNot_;
};

} // namespace settings_test

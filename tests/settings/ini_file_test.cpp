#include "settings/felvora_settings.h"
#include "settings/ini_file.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using settings::TIniFile;
using settings::WriteRefused;

namespace {

std::string bytesOf(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path &path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string windowsEditionFile() {
    return bytesOf(fs::path(FIXTURES_DIR) / "windows_edition.ini");
}

// Runs `body` in a child process, as the unprivileged user "nobody" when the tests run as root
// (root ignores file permissions), and gives its exit status.
template <typename Body> int inChildProcess(bool unprivileged, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        if (unprivileged && geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                _exit(99);
        }
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class IniFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "felvora-ini-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::permissions(dir, fs::perms::all); // reachable for "nobody" too
        path = felvora::filePath(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::all);
        fs::remove_all(dir);
    }
    void expectRefused(TIniFile &ini, const std::string &value = "1") {
        try {
            ini.WriteString(felvora::section, felvora::lengthKey, value);
            FAIL() << "the write was not refused";
        } catch (const WriteRefused &refused) {
            EXPECT_EQ(refused.what(), "Unable to write to " + ini.FileName().string());
        }
    }
    fs::path dir;
    fs::path path;
};

TEST_F(IniFile, ReadsTheWindowsEditionsFile) {
    writeBytes(path, windowsEditionFile());
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault), 312);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::topKey, felvora::topDefault), -40);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, felvora::kpointDefault), "116");
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault), "98,5");
    EXPECT_EQ(ini.ReadString("Obecné", "JAZYK", ""), "cs");
}

TEST_F(IniFile, MissingFileGivesTheDefaultsAndMakesNoFile) {
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault), 150);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault), "100");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFile, FirstSaveWritesTheFourKeysInWindows1250WithCrlf) {
    TIniFile ini(path);
    ini.WriteInteger(felvora::section, felvora::leftKey, 150);
    ini.WriteInteger(felvora::section, felvora::topKey, 80);
    ini.WriteString(felvora::section, felvora::kpointKey, "120");
    ini.WriteString(felvora::section, felvora::lengthKey, "100");
    EXPECT_EQ(bytesOf(path), "[nastaven\xED]\r\n"
                             "lev\xFD okraj okna=150\r\n"
                             "horn\xED okraj okna=80\r\n"
                             "kritick\xFD bod=120\r\n"
                             "d\xE9lka=100\r\n");
}

TEST_F(IniFile, UpdateKeepsEveryOtherByte) {
    const std::string before = windowsEditionFile();
    writeBytes(path, before);
    TIniFile ini(path);
    ini.WriteString(felvora::section, felvora::lengthKey, "105");
    ini.WriteInteger(felvora::section, felvora::topKey, 7);
    std::string expected = before;
    expected.replace(expected.find("d\xE9lka=98,5"), 10, "d\xE9lka=105");
    expected.replace(expected.find("okna=-40"), 8, "okna=7");
    EXPECT_EQ(bytesOf(path), expected);
}

TEST_F(IniFile, TextsRoundTripThroughTheCodePage) {
    TIniFile ini(path);
    for (const std::string value : {"ž 1", " 105 ", "\"q\"", "", "日本"}) {
        ini.WriteString(felvora::section, felvora::kpointKey, value);
        const std::string expected = value == "日本" ? "??" : value;
        EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, "x"), expected);
    }
}

TEST_F(IniFile, Utf8FileWithByteOrderMarkStaysUtf8) {
    writeBytes(path, "\xEF\xBB\xBF[nastavení]\nkritický bod=90\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, "120"), "90");
    ini.WriteString(felvora::section, felvora::lengthKey, "ů");
    EXPECT_EQ(bytesOf(path), "\xEF\xBB\xBF[nastavení]\nkritický bod=90\ndélka=ů\n");
}

std::string utf16le(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST_F(IniFile, Utf16FileIsReadAndWrittenInUtf16) {
    writeBytes(path, utf16le(u"[jiné]\r\nx=🎿\r\n[nastavení]\r\nkritický bod=116\r\n"));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, "120"), "116");
    ini.WriteString(felvora::section, felvora::lengthKey, "99");
    EXPECT_EQ(bytesOf(path),
              utf16le(u"[jiné]\r\nx=🎿\r\n[nastavení]\r\nkritický bod=116\r\ndélka=99\r\n"));
}

TEST_F(IniFile, MalformedUtf16ReadsAsDefaultsAndIsNotWritten) {
    const std::string broken =
        utf16le(u"[nastavení]\r\ndélka=1\r\n") + std::string("\x00\xD8", 2); // a lone surrogate
    writeBytes(path, broken);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "100");
    expectRefused(ini);
    EXPECT_EQ(bytesOf(path), broken);
}

struct IntegerCase {
    std::string stored;
    int expected;
};

class ReadsInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadsInteger, OrTheDefault) {
    const auto dir = fs::temp_directory_path() / ("felvora-int-" + std::to_string(getpid()));
    fs::create_directories(dir);
    writeBytes(dir / "f.ini", "[s]\r\nk=" + GetParam().stored + "\r\n");
    EXPECT_EQ(TIniFile(dir / "f.ini").ReadInteger("s", "k", 150), GetParam().expected)
        << GetParam().stored;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadsInteger,
    testing::Values(IntegerCase{"-40", -40}, IntegerCase{"abc", 150}, IntegerCase{"", 150},
                    IntegerCase{" 12 ", 12}, IntegerCase{"+7", 7}, IntegerCase{"007", 7},
                    IntegerCase{"$FF", 255}, IntegerCase{"0x10", 16}, IntegerCase{"-$10", -16},
                    IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"$100000000", 150},
                    IntegerCase{"2147483647", 2147483647}, IntegerCase{"2147483648", 150},
                    IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"-2147483649", 150},
                    IntegerCase{"1.5", 150}, IntegerCase{"1 2", 150}, IntegerCase{"--1", 150},
                    IntegerCase{"0x", 150}, IntegerCase{"$", 150},
                    IntegerCase{"99999999999999999999", 150}));

TEST_F(IniFile, ReadOnlyFileIsRefusedAndUntouched) {
    const std::string before = windowsEditionFile();
    writeBytes(path, before);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TIniFile ini(path);
    expectRefused(ini);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(IniFile, DirectoryInPlaceOfTheFileIsRefused) {
    fs::create_directory(path);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "100");
    expectRefused(ini);
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(IniFile, NamedPipeInPlaceOfTheFileNeitherBlocksNorIsWritten) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    TIniFile ini(path);
    // No writer ever opens the pipe: reading must not wait for one.
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "100");
    expectRefused(ini);
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(IniFile, MissingDirectoryIsRefused) {
    TIniFile ini(dir / "gone" / "Felvora.ini");
    expectRefused(ini);
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(IniFile, KeepsPermissions) {
    writeBytes(path, "[nastavení]\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "1");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFile, SymbolicLinkStaysALink) {
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "target.ini", windowsEditionFile());
    fs::create_symlink("real/target.ini", path);
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "77");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
    EXPECT_EQ(
        TIniFile(dir / "real" / "target.ini").ReadString(felvora::section, felvora::lengthKey, ""),
        "77");
}

TEST_F(IniFile, WriteThatRunsOutOfSpaceLeavesTheOldFile) {
    const std::string before = windowsEditionFile();
    writeBytes(path, before);
    const int status = inChildProcess(false, [&] {
        std::signal(SIGXFSZ, SIG_IGN); // a full disk: writes past 256 bytes fail
        const rlimit limit{256, 256};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            TIniFile(path).WriteString(felvora::section, felvora::lengthKey,
                                       std::string(1000, '9'));
        } catch (const WriteRefused &) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
}

TEST_F(IniFile, ReadOnlyDirectoryWithWritableFileIsWrittenInPlace) {
    const passwd *nobody = getpwnam("nobody");
    if (geteuid() == 0 && !nobody)
        GTEST_SKIP() << "no unprivileged user to run as";
    writeBytes(path, windowsEditionFile());
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const int status = inChildProcess(true, [&] {
        TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "88");
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TIniFile(path).ReadString(felvora::section, felvora::lengthKey, ""), "88");
}

TEST_F(IniFile, FileWithoutPermissionsReadsAsDefaultsAndIsRefused) {
    writeBytes(path, windowsEditionFile());
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const int status = inChildProcess(true, [&] {
        TIniFile ini(path);
        if (ini.ReadString(felvora::section, felvora::lengthKey, "100") != "100")
            return 1;
        try {
            ini.WriteString(felvora::section, felvora::lengthKey, "1");
        } catch (const WriteRefused &) {
            return 0;
        }
        return 2;
    });
    if (geteuid() != 0)
        GTEST_SKIP() << "the file belongs to this user, so it stays readable";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytesOf(path), windowsEditionFile());
}

} // namespace

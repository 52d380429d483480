#include "settings/felvora_settings.h"
#include "settings/file_system.h"
#include "settings/ini_file.h"
#include "tests/settings/settings_test_support.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using settings::TIniFile;
using settings::WriteRefused;
using namespace settings_test;

namespace {

class IniFile : public testing::Test {
protected:
    void expectRefused(TIniFile &ini, const std::string &value = "1") {
        try {
            ini.WriteString(felvora::section, felvora::lengthKey, value);
            FAIL() << "the write was not refused";
        } catch (const WriteRefused &refused) {
            EXPECT_EQ(refused.what(), "Unable to write to " + ini.FileName().string());
        }
    }
    TemporaryFolder folder;
    fs::path dir = folder.path();
    fs::path path = felvora::filePath(dir);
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
    const TemporaryFolder folder;
    writeBytes(folder.path() / "f.ini", "[s]\r\nk=" + GetParam().stored + "\r\n");
    EXPECT_EQ(TIniFile(folder.path() / "f.ini").ReadInteger("s", "k", 150), GetParam().expected)
        << GetParam().stored;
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
    EXPECT_EQ(entriesIn(dir), 1);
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
    EXPECT_EQ(entriesIn(dir), 1) << "a temporary file was left behind";
}

TEST_F(IniFile, ReadOnlyDirectoryWithWritableFileIsWrittenInPlace) {
    const passwd *user = nobody();
    if (geteuid() == 0 && !user)
        GTEST_SKIP() << "no unprivileged user to run as";
    writeBytes(path, windowsEditionFile());
    if (user) {
        ASSERT_EQ(chown(path.c_str(), user->pw_uid, user->pw_gid), 0);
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

struct KeptCharacterCase {
    const char *name;
    std::string before; // a K-point that Windows-1250 cannot hold
};

class KeepsWhatTheFileCanHold : public testing::TestWithParam<KeptCharacterCase> {};

// The window writes back the K-point it read; a Unicode file keeps it, byte for byte.
TEST_P(KeepsWhatTheFileCanHold, WhenTheValueIsWrittenBack) {
    const TemporaryFolder folder;
    const fs::path path = felvora::filePath(folder.path());
    writeBytes(path, GetParam().before);
    TIniFile ini(path);
    const std::string kpoint = ini.ReadString(felvora::section, felvora::kpointKey, "120");
    EXPECT_EQ(kpoint, "漢");
    ini.WriteString(felvora::section, felvora::kpointKey, kpoint);
    EXPECT_EQ(bytesOf(path), GetParam().before);
    EXPECT_EQ(TIniFile(path).ReadString(felvora::section, felvora::kpointKey, "120"), "漢");
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, KeepsWhatTheFileCanHold,
    testing::Values(KeptCharacterCase{"Utf8", "\xEF\xBB\xBF[nastavení]\r\nkritický bod=漢\r\n"},
                    KeptCharacterCase{"Utf16", utf16le(u"[nastavení]\r\nkritický bod=漢\r\n")}),
    [](const testing::TestParamInfo<KeptCharacterCase> &info) {
        return std::string(info.param.name);
    });

TEST_F(IniFile, ReadsTheFileOnceForAllItsValues) {
    writeBytes(path, windowsEditionFile());
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault), 312);
    // Replaced behind its back: the object goes on with what it loaded.
    writeBytes(dir / "new.ini", "[nastaven\xED]\r\nd\xE9lka=1\r\n");
    fs::rename(dir / "new.ini", path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault), "98,5");
    EXPECT_EQ(TIniFile(path).ReadString(felvora::section, felvora::lengthKey, ""), "1");
}

TEST_F(IniFile, WorkingDirectoryWhoseNameIsNotUtf8) {
    const fs::path latin2 = dir / "d\xE9lka"; // "délka" in Windows-1250: not UTF-8
    fs::create_directory(latin2);
    writeBytes(felvora::filePath(latin2), windowsEditionFile());
    const fs::path before = fs::current_path();
    fs::current_path(latin2);
    const fs::path working = settings::file_system::workingDirectory();
    fs::current_path(before);
    EXPECT_EQ(working, latin2);
    TIniFile ini(felvora::filePath(working));
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "98,5");
    ini.WriteString(felvora::section, felvora::lengthKey, "101");
    EXPECT_EQ(
        TIniFile(felvora::filePath(latin2)).ReadString(felvora::section, felvora::lengthKey, ""),
        "101");
}

} // namespace

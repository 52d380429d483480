// The settings file through its file layer, the same on every system: what a save writes, what
// it keeps, and what it refuses. The system's own cases are in posix/ and windows/.
#include "settings/felvora_settings.h"
#include "settings/file_system.h"
#include "settings/ini_file.h"
#include "tests/settings/settings_test_support.h"

namespace fs = std::filesystem;
namespace felvora = settings::felvora;
using settings::TIniFile;
using settings::WriteRefused;
using namespace settings_test;

namespace {

// The stored values differ from the defaults, 312 against 150 and 98,5 against 100, so a lookup
// that misses its key cannot pass by falling back.
TEST_F(IniFile, ReadsTheWindowsEditionsFile) {
    writeBytes(path, windowsEditionFile());
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault), 312);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::topKey, felvora::topDefault), -40);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, felvora::kpointDefault), "116");
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault), "98,5");
    EXPECT_EQ(ini.ReadString("Obecné", "JAZYK", ""), "cs");
}

// Opening and reading must leave the disk alone; a file appears with the first write.
TEST_F(IniFile, MissingFileGivesTheDefaultsAndMakesNoFile) {
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault), 150);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault), "100");
    EXPECT_FALSE(fs::exists(path));
}

// Four separate saves through one object: the first makes the section header, and the later ones
// add their keys below it in the order of the calls.
TEST_F(IniFile, FirstSaveWritesTheFourKeysInWindows1250WithCrlf) {
    TIniFile ini(path);
    ini.WriteInteger(felvora::section, felvora::leftKey, 150);
    ini.WriteInteger(felvora::section, felvora::topKey, 80);
    ini.WriteString(felvora::section, felvora::kpointKey, "120");
    ini.WriteString(felvora::section, felvora::lengthKey, "100");
    // The expected bytes are spelled as escapes because this source is UTF-8. A hex escape
    // swallows all hex digits after it, so a letter from a to f directly behind one would need a
    // split literal.
    EXPECT_EQ(bytesOf(path), "[nastaven\xED]\r\n"
                             "lev\xFD okraj okna=150\r\n"
                             "horn\xED okraj okna=80\r\n"
                             "kritick\xFD bod=120\r\n"
                             "d\xE9lka=100\r\n");
    // The folder's full listing also catches a helper file left over from the save.
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Felvora.ini"});
}

TEST_F(IniFile, NewFileIsMadeWithTheWindowsEditionsBytes) {
    TIniFile(path).WriteStrings(felvora::section, {{felvora::kpointKey, "120"}});
    EXPECT_EQ(bytesOf(path), "[nastaven\xED]\r\nkritick\xFD bod=120\r\n");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Felvora.ini"});
}

// Separate objects write and read, so the 105 must come from the disk and not from what the writer
// holds in memory.
TEST_F(IniFile, ReplacedThroughANewFileThatLeavesNothingBehind) {
    writeBytes(path, windowsEditionFile());
    TIniFile(path).WriteString(felvora::section, felvora::lengthKey, "105");
    EXPECT_EQ(TIniFile(path).ReadString(felvora::section, felvora::lengthKey, ""), "105");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Felvora.ini"});
}

TEST_F(IniFile, UpdateKeepsEveryOtherByte) {
    const std::string before = windowsEditionFile();
    writeBytes(path, before);
    TIniFile ini(path);
    ini.WriteString(felvora::section, felvora::lengthKey, "105");
    ini.WriteInteger(felvora::section, felvora::topKey, 7);
    std::string expected = before;
    // The counts are bytes of the Windows-1250 text: the accented letter is one byte, so key,
    // equals sign and 98,5 make 10. If the fixture loses this text, find gives npos and replace
    // throws std::out_of_range.
    expected.replace(expected.find("d\xE9lka=98,5"), 10, "d\xE9lka=105");
    // Searching for the value too picks the top margin, since the left margin's key ends in the
    // same word but holds 312.
    expected.replace(expected.find("okna=-40"), 8, "okna=7");
    EXPECT_EQ(bytesOf(path), expected);
}

TEST_F(IniFile, TextsRoundTripThroughTheCodePage) {
    TIniFile ini(path);
    // Blanks at the ends and quotes must survive the trip. The empty text must come back empty and
    // not as the default "x", which tells a stored empty value from a missing key.
    for (const std::string value : {"ž 1", " 105 ", "\"q\"", "", "日本"}) {
        ini.WriteString(felvora::section, felvora::kpointKey, value);
        // The code page has neither of these two characters, and each turns into one question
        // mark.
        const std::string expected = value == "日本" ? "??" : value;
        EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, "x"), expected);
    }
}

// The new key takes over both the encoding and the bare LF of the file; Windows-1250 or CRLF would
// show in the byte comparison.
TEST_F(IniFile, Utf8FileWithByteOrderMarkStaysUtf8) {
    writeBytes(path, "\xEF\xBB\xBF[nastavení]\nkritický bod=90\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, "120"), "90");
    ini.WriteString(felvora::section, felvora::lengthKey, "ů");
    EXPECT_EQ(bytesOf(path), "\xEF\xBB\xBF[nastavení]\nkritický bod=90\ndélka=ů\n");
}

// The ski emoji lies outside the 16-bit range and takes a surrogate pair, so an untouched section
// also proves that pairs survive decoding and encoding.
TEST_F(IniFile, Utf16FileIsReadAndWrittenInUtf16) {
    writeBytes(path, utf16le(u"[jiné]\r\nx=🎿\r\n[nastavení]\r\nkritický bod=116\r\n"));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::kpointKey, "120"), "116");
    ini.WriteString(felvora::section, felvora::lengthKey, "99");
    EXPECT_EQ(bytesOf(path),
              utf16le(u"[jiné]\r\nx=🎿\r\n[nastavení]\r\nkritický bod=116\r\ndélka=99\r\n"));
}

TEST_F(IniFile, MalformedUtf16ReadsAsDefaultsAndIsNotWritten) {
    // The length 2 is needed: the first byte is zero, and a string built from the bare literal
    // would end there and be empty.
    const std::string broken =
        utf16le(u"[nastavení]\r\ndélka=1\r\n") + std::string("\x00\xD8", 2); // a lone surrogate
    writeBytes(path, broken);
    TIniFile ini(path);
    // The key stands before the broken unit and is itself well formed, yet the default comes back:
    // one bad unit rejects the whole text.
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "100");
    expectRefused(ini);
    EXPECT_EQ(bytesOf(path), broken);
}

// The test passes 150 as the default, so an expected 150 means that the stored text was not
// accepted as an integer.
struct IntegerCase {
    std::string stored;
    int expected;
};

class ReadsInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ReadsInteger, OrTheDefault) {
    // This fixture is not the IniFile one, so each case makes a folder of its own.
    const TemporaryFolder folder;
    writeBytes(folder.path() / "f.ini", "[s]\r\nk=" + GetParam().stored + "\r\n");
    EXPECT_EQ(TIniFile(folder.path() / "f.ini").ReadInteger("s", "k", 150), GetParam().expected)
        << GetParam().stored;
}

// Hexadecimal may fill all 32 bits and wraps, so $FFFFFFFF is -1, while $100000000 needs a 33rd
// bit and gives the default. Decimals must lie within the int range. The lowest int is written as
// -2147483647 - 1 because the literal 2147483648 does not fit an int before the minus applies.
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
    // Comes after the fixture's bytes are written, as the test itself could not fill a read-only
    // file.
    makeReadOnly(path);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, ""), "98,5");
    expectRefused(ini);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"Felvora.ini"});
}

// The refusal names the file in UTF-8, whatever the system's code page.
TEST_F(IniFile, RefusalNamesAPathOutsideTheCodePage) {
    const fs::path named = dir / u8"Skoky \u010Cu\u010Dice \u65E5\u672C";
    fs::create_directory(named);
    const fs::path file = felvora::filePath(named);
    writeBytes(file, windowsEditionFile());
    makeReadOnly(file);
    // The separator is a wchar_t on Windows and a char on POSIX systems; the cast lets one
    // expected text serve both.
    const auto separator = static_cast<char>(fs::path::preferred_separator);
    try {
        TIniFile(file).WriteString(felvora::section, felvora::lengthKey, "1");
        ADD_FAILURE() << "the read-only file was written";
    } catch (const WriteRefused &refused) {
        const std::string message = refused.what();
        // Only the two ends are compared, because the temporary folder's own path stands between
        // them.
        EXPECT_TRUE(message.starts_with("Unable to write to ")) << message;
        EXPECT_TRUE(message.ends_with("Skoky \u010Cu\u010Dice \u65E5\u672C" +
                                      std::string(1, separator) + "Felvora.ini"))
            << message;
    }
}

// Reading treats the directory like a missing file and gives the default; the save alone reports
// the trouble.
TEST_F(IniFile, DirectoryInPlaceOfTheFileIsRefused) {
    fs::create_directory(path);
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, "100"), "100");
    expectRefused(ini);
    EXPECT_TRUE(fs::is_directory(path));
}

// A save makes the file but not the folder above it, so a mistyped path leaves no stray
// directories.
TEST_F(IniFile, MissingDirectoryIsRefused) {
    TIniFile ini(dir / "gone" / "Felvora.ini");
    expectRefused(ini);
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

// A folder that takes no new file: the save cannot put a new file in the old one's place, and the
// file itself is rewritten in place.
TEST_F(IniFile, FolderThatTakesNoNewFileIsWrittenInPlace) {
    const FolderWithoutNewFiles closed(dir, windowsEditionFile());
    // Where such a folder cannot be set up, the reason is given and the test is skipped rather
    // than passed.
    if (!closed.whyNot().empty())
        GTEST_SKIP() << closed.whyNot();
    // The lambda reaches its return of 0 only if the write throws nothing.
    const int status = closed.save([&] {
        TIniFile(closed.file()).WriteString(felvora::section, felvora::lengthKey, "88");
        return 0;
    });
    EXPECT_EQ(status, 0);
    const TIniFile ini(closed.file());
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, ""), "88");
    // The neighbouring key shows that rewriting in place kept the rest of the text.
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::leftKey, ""), "312");
    EXPECT_EQ(namesIn(closed.folder()), std::vector<std::string>{"Felvora.ini"});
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
    // ReadString gives UTF-8 for both encodings, so one expected literal serves both rows.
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
        // This becomes the end of the test's name, so names must be unique and made of letters and
        // digits.
        return std::string(info.param.name);
    });

TEST_F(IniFile, ReadsTheFileOnceForAllItsValues) {
    writeBytes(path, windowsEditionFile());
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault), 312);
    // Replaced behind its back: the object goes on with what it loaded.
    writeBytes(dir / "new.ini", "[nastaven\xED]\r\nd\xE9lka=1\r\n");
    fs::rename(dir / "new.ini", path);
    // The length was not asked for before the swap, so 98,5 shows that the first load took in the
    // whole text and not just the key read then.
    EXPECT_EQ(ini.ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault), "98,5");
    EXPECT_EQ(TIniFile(path).ReadString(felvora::section, felvora::lengthKey, ""), "1");
}

} // namespace

// The remembered values in the settings file's own bytes, as a store without a file keeps them
// (the browser's storage, the tests' memory): the same keys, defaults and encodings as the file.
#include "settings/remembered_bytes.h"

#include <gtest/gtest.h>
#include <ostream>

namespace settings {

// Shown as a failure names it.
inline void PrintTo(const Remembered &r, std::ostream *out) {
    *out << r.left << "/" << r.top << " \"" << r.kpoint << "\" \"" << r.length << "\"";
}

} // namespace settings

namespace {

using settings::Remembered;

// `bytes` is the raw content of the file in its own encoding, while the texts in `expected` are
// UTF-8.
struct ReadCase {
    const char *name;
    std::string bytes;
    Remembered expected;
};

class RememberedIn : public testing::TestWithParam<ReadCase> {};

TEST_P(RememberedIn, TheFilesBytes) {
    EXPECT_EQ(settings::rememberedIn(GetParam().bytes), GetParam().expected);
}

// Missing keys take the defaults, but a key present with no value stays empty, as `length` does in
// the Windows-1250 case. There 0x10 is read as 16, and the byte F9 becomes C5 AF in UTF-8. The
// UTF-16 text needs its length of 42 because it contains NULs, and its "7" stands in a literal of
// its own, since \0 followed by 7 would be read as one octal escape. The last case ends in half a
// UTF-16 unit.
INSTANTIATE_TEST_SUITE_P(
    Bytes, RememberedIn,
    testing::Values(
        ReadCase{"none", "", {150, 80, "120", "100"}},
        ReadCase{"windows_1250",
                 "[nastaven\xED]\r\nlev\xFD okraj okna=-40\r\nhorn\xED okraj okna=0x10\r\n"
                 "kritick\xFD bod=K\xF9\r\nd\xE9lka=\r\n",
                 {-40, 16, "K\xC5\xAF", ""}},
        ReadCase{"utf16le_with_its_mark",
                 std::string("\xFF\xFE[\0n\0a\0s\0t\0a\0v\0e\0n\0\xED\0]\0\r\0\n\0"
                             "d\0\xE9\0l\0k\0a\0=\0"
                             "7\0",
                             42),
                 {150, 80, "120", "7"}},
        ReadCase{"broken_utf16_gives_the_defaults", "\xFF\xFE[", {150, 80, "120", "100"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The existing length is changed where it stands, and the three missing keys follow at the end of
// their section.
TEST(WithRemembered, SetsTheFourKeysAndKeepsEveryOtherByte) {
    const auto saved = settings::withRemembered("; a note\r\n[jin\xE9]\r\nx=1\r\n[nastaven\xED]\r\n"
                                                "d\xE9lka=1\r\n",
                                                {312, -40, "116", "98,5"});
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, "; a note\r\n[jin\xE9]\r\nx=1\r\n[nastaven\xED]\r\nd\xE9lka=98,5\r\n"
                      "lev\xFD okraj okna=312\r\nhorn\xED okraj okna=-40\r\n"
                      "kritick\xFD bod=116\r\n");
}

TEST(WithRemembered, MakesANewFileInWindows1250) {
    EXPECT_EQ(settings::withRemembered("", {150, 80, "K\xC5\xAF", "100"}),
              "[nastaven\xED]\r\nlev\xFD okraj okna=150\r\nhorn\xED okraj okna=80\r\n"
              "kritick\xFD bod=K\xF9\r\nd\xE9lka=100\r\n");
}

// The same bytes read as defaults above. Giving no result here keeps those defaults from being
// written over content that could not be understood.
TEST(WithRemembered, LeavesBytesItCannotDecodeAlone) {
    EXPECT_EQ(settings::withRemembered("\xFF\xFE[", {1, 2, "3", "4"}), std::nullopt);
}

} // namespace

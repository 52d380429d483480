/*
 * Checks the two text functions below the settings file without touching a disk: find looks a
 * value up, and withValue returns the text with one key set. Both run over tables of small texts,
 * and a last test joins them by reading back what was written. Line endings, quotes and blanks are
 * spelled out in full, since they are what the rows differ in.
 */
#include "settings/ini_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace ini = settings::ini_text;

namespace {

// An expected nullopt means that the key is absent, while an empty string means that it is there
// without a value; "k" without an equals sign counts as absent.
struct Lookup {
    std::string text;
    std::string section, key;
    std::optional<std::string> expected;
};

class FindsValue : public testing::TestWithParam<Lookup> {};

TEST_P(FindsValue, AsThePrivateProfileReaderDoes) {
    const auto &c = GetParam();
    EXPECT_EQ(ini::find(c.text, c.section, c.key), c.expected) << c.text;
}

// Quotes come off only as a matching pair, so "v' stays whole. A second section of the same name
// is not searched, even if the first lacks the key. The text with a zero byte needs its length of
// 12, or it would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindsValue,
    testing::Values(
        Lookup{"[s]\r\nk=v\r\n", "s", "k", "v"}, Lookup{"[s]\nk=v", "s", "k", "v"},
        Lookup{"[S]\r\nKey=v\r\n", "s", "kEY", "v"},               // ASCII case does not matter
        Lookup{"  [ s ]  \r\n  k  =  v w  \r\n", "s", "k", "v w"}, // blanks trimmed
        Lookup{"[s]\r\nk=\"  v \"\r\n", "s", "k", "  v "},
        Lookup{"[s]\r\nk='v'\r\n", "s", "k", "v"}, Lookup{"[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
        Lookup{"[s]\r\nk=\"\r\n", "s", "k", "\""},
        Lookup{"[s]\r\nk=\r\n", "s", "k", ""}, // present but empty
        Lookup{"[s]\r\nk\r\n", "s", "k", std::nullopt}, Lookup{"[s]\r\n", "s", "k", std::nullopt},
        Lookup{"k=v\r\n[s]\r\n", "s", "k", std::nullopt}, // before any section
        Lookup{"[t]\r\nk=v\r\n", "s", "k", std::nullopt},
        Lookup{"[s]\r\n;k=v\r\n", "s", "k", std::nullopt},
        Lookup{"[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n", "s", "k", "1"}, // the first wins
        Lookup{"[s]\r\n[s]\r\nk=3\r\n", "s", "k", std::nullopt},
        Lookup{"[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
        Lookup{std::string("[s]\r\nk=a\0b\r\n", 12), "s", "k", std::string("a\0b", 3)},
        Lookup{"[s\r\nk=v\r\n", "s", "k", "v"}, // an unclosed header still names its section
        Lookup{"", "s", "k", std::nullopt}));

struct Edit {
    std::string before;
    std::string key, value;
    std::string after;
};

class WritesValue : public testing::TestWithParam<Edit> {};

TEST_P(WritesValue, ChangingNothingElse) {
    const auto &c = GetParam();
    EXPECT_EQ(ini::withValue(c.before, "s", c.key, c.value), c.after);
}

// A changed line is replaced whole: "K = old ; c" becomes "k=v", losing its spelling, blanks and
// tail. CR and LF each become one blank, so "a\r\n[x]" cannot open a new section.
INSTANTIATE_TEST_SUITE_P(
    Texts, WritesValue,
    testing::Values(Edit{"", "k", "v", "[s]\r\nk=v\r\n"},
                    Edit{"[s]\r\nk=old\r\n", "k", "v", "[s]\r\nk=v\r\n"},
                    Edit{";x\r\n[s]\r\n a = 1 \r\nK = old ; c\r\nz=2\r\n", "k", "v",
                         ";x\r\n[s]\r\n a = 1 \r\nk=v\r\nz=2\r\n"},
                    // A new key after the section's last line that is not blank.
                    Edit{"[s]\r\na=1\r\n\r\n[t]\r\nk=1\r\n", "k", "v",
                         "[s]\r\na=1\r\nk=v\r\n\r\n[t]\r\nk=1\r\n"},
                    Edit{"[s]\r\na=1", "k", "v", "[s]\r\na=1\r\nk=v\r\n"},
                    Edit{"[s]", "k", "v", "[s]\r\nk=v\r\n"},
                    Edit{"[s]\r\na=1\r", "k", "v",
                         "[s]\r\na=1\r\nk=v\r\n"}, // a lone CR only lacks its LF
                                                   // A new section at the end; LF files stay LF.
                    Edit{"[t]\nx=1", "k", "v", "[t]\nx=1\n[s]\nk=v\n"},
                    Edit{"[s]\nk=1\n", "k", "2", "[s]\nk=2\n"},
                    // Values that reading would change are quoted, line breaks become blanks.
                    Edit{"", "k", " 105", "[s]\r\nk=\" 105\"\r\n"},
                    Edit{"", "k", "'q'", "[s]\r\nk=\"'q'\"\r\n"},
                    Edit{"", "k", "a\r\n[x]", "[s]\r\nk=a  [x]\r\n"},
                    Edit{"", "k", "", "[s]\r\nk=\r\n"}));

// Ties the quoting of withValue to the unquoting of find: " 105" is stored within double quotes,
// which find strips again, leaving the leading blank in place.
TEST(IniText, WrittenValuesReadBack) {
    for (const std::string value : {" 105", "\"x\"", "'", "\"", "a=b", " ", "\t1\t", "x\"", ";c"}) {
        const std::string text = ini::withValue("[s]\r\nk=1\r\n", "s", "k", value);
        EXPECT_EQ(ini::find(text, "s", "k"), value) << text;
    }
}

} // namespace

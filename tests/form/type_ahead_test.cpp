// Typing in a marks list chooses the mark typed, with a pause starting a new search.
#include "form/layout.h"
#include "form/type_ahead.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The time is a clock reading, not the gap since the key before: 0 then 1001 puts two keys 1001 ms
// apart.
struct Key {
    const char *character;
    long time; // milliseconds
};

struct TypeCase {
    const char *name;
    const char *separator;
    std::vector<Key> keys;
    const char *chosen; // the row after the last key, or "" for none
};

class TypeAheadCase : public testing::TestWithParam<TypeCase> {};

TEST_P(TypeAheadCase, ChoosesTheRowMeant) {
    const TypeCase &c = GetParam();
    const std::vector<std::string> marks = form::layout::marks(c.separator);
    // One search takes all of a case's keys, because it carries the text typed so far; a new one
    // for each key would turn "1", "8" into "8" instead of "18".
    form::TypeAhead search;
    std::optional<int> row;
    for (const Key &key : c.keys)
        row = search.typed(key.character, key.time, marks);
    // No row becomes "", so the optional is never read while empty; the other branch makes the
    // result a std::string, so the texts are compared, not pointers.
    EXPECT_EQ(row ? marks[static_cast<std::size_t>(*row)] : "", c.chosen);
}

// The pause's limit is held from both sides: "8" coming 1000 ms after "1" still gives "18", at
// 1001 ms it gives "8". Case names become test names, so they must be unique, with only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Form, TypeAheadCase,
    testing::Values(
        TypeCase{"one_then_eight_is_18", ",", {{"1", 0}, {"8", 200}}, "18"},
        TypeCase{"one_eight_comma_is_18_5", ",", {{"1", 0}, {"8", 100}, {",", 200}}, "18,5"},
        TypeCase{"the_whole_mark", ",", {{"1", 0}, {"8", 1}, {",", 2}, {"5", 3}}, "18,5"},
        TypeCase{"seventeen", ",", {{"1", 0}, {"7", 100}}, "17"},
        TypeCase{"five", ",", {{"5", 0}}, "5"}, TypeCase{"zero", ",", {{"0", 0}}, "0"},
        TypeCase{"twenty", ",", {{"2", 0}, {"0", 100}}, "20"},
        TypeCase{"under_a_full_stop", ".", {{"1", 0}, {"8", 100}, {".", 200}}, "18.5"},
        TypeCase{"a_comma_under_a_full_stop_matches_nothing",
                 ".",
                 {{"1", 0}, {"8", 100}, {",", 200}},
                 ""},
        TypeCase{"a_pause_starts_again", ",", {{"1", 0}, {"8", 1001}}, "8"},
        TypeCase{"just_within_the_pause", ",", {{"1", 0}, {"8", 1000}}, "18"},
        TypeCase{"a_clock_that_went_back_starts_again", ",", {{"1", 5000}, {"8", 10}}, "8"},
        TypeCase{
            "nothing_begins_so",
            ",",
            {{"x", 0}},
            "",
        }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

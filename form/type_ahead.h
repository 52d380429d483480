#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace form {

// Typing in a list that cannot be edited chooses a row, as a person means it: the row whose text
// is what was typed when there is one ("18" chooses 18, not 18,5), otherwise the first row that
// begins with it ("18," chooses 18,5). A pause starts a new search, as the system's own lists do.
class TypeAhead {
public:
    // The pause, in milliseconds, after which a key begins a new search.
    static constexpr std::int64_t pause = 1000;

    // A character typed at `time` (milliseconds on any steady clock) into a list of `items`: the
    // row to choose, or nothing when no row begins with what has been typed.
    std::optional<int> typed(std::string_view character, std::int64_t time,
                             const std::vector<std::string> &items);

private:
    std::string typed_;
    std::optional<std::int64_t> last_;
};

} // namespace form

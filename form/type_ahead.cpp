/*
 * Gathers keystrokes into one text and finds the row it means, first by equality, then by
 * beginning.
 */
#include "form/type_ahead.h"

#include <algorithm>

namespace form {

std::optional<int> TypeAhead::typed(std::string_view character, std::int64_t time,
                                    const std::vector<std::string> &items) {
    // A gap of exactly 1000 ms still continues the search, while a time earlier than the last
    // begins a new one.
    if (!last_ || time - *last_ > pause || time < *last_)
        typed_.clear();
    last_ = time;
    typed_ += character;
    const auto exact = std::find(items.begin(), items.end(), typed_);
    if (exact != items.end())
        return static_cast<int>(exact - items.begin());
    const auto begins = std::find_if(items.begin(), items.end(), [this](const std::string &item) {
        return std::string_view(item).starts_with(typed_);
    });
    if (begins != items.end())
        return static_cast<int>(begins - items.begin());
    return std::nullopt;
}

} // namespace form

#pragma once

#include <stdexcept>

namespace scoring {

// A conversion or arithmetic failure. what() is the message exactly as the user sees it,
// without the full stop that the error box adds.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace scoring

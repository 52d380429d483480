#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// What the program remembers between runs, and the one interface through which the form loads
// and saves it: a file in the working directory on the desktop, the browser's storage in the
// page, a table in memory in the tests.
namespace settings {

// The window's position and its two remembered texts (UTF-8).
struct Remembered {
    int left = 0;
    int top = 0;
    std::string kpoint;
    std::string length;
    bool operator==(const Remembered &) const = default;
};

// A save that the store refused: "Unable to write to <where>". What was stored is as it was.
class WriteRefused : public std::runtime_error {
public:
    explicit WriteRefused(std::string_view where);
};

class Store {
public:
    // The remembered values, each with its default where it is missing; never fails.
    virtual Remembered load() = 0;
    // Stores the four values in one save, so that all of them are stored or none. Throws
    // WriteRefused.
    virtual void save(const Remembered &values) = 0;

protected:
    Store() = default;
    Store(const Store &) = default;
    Store &operator=(const Store &) = default;
    ~Store() = default;
};

} // namespace settings

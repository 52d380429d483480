#pragma once

#include <string>
#include <string_view>

// The texts in which the program tells of a failure: the error box's message and the one line for
// whoever started it, where nobody would see a box.
namespace form {

// The message as the error box shows it (UTF-8): with a full stop appended, unless it ends in one
// or in a character that sorts below it in the code page (a blank, "-", ",", ")" and the like).
// Every character beyond ASCII sorts above the full stop.
std::string withFullStop(std::string_view message);

// The line that says it on the terminal: "felvora: " and the text, without a line end.
std::string line(std::string_view text);

} // namespace form

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The typing rule of the form's boxes of one line, on UTF-16 texts as the windows hold them.
namespace form::typing {

// What goes into a box of `length` characters when the user types or pastes `inserted` over
// `replaced` of them (the selection): the inserted text up to its first line break (a box of one
// line keeps a copied spreadsheet cell "105\n" as "105"), each character that the settings
// file's code page cannot hold as "?" (a surrogate pair as one "?"), so that what is shown is
// what is stored, and no more of it than lets the text grow to `limit` characters (noLimit: any
// length). A longer text that the program loaded may still be edited: it may keep its length.
std::u16string accepted(std::u16string_view inserted, std::size_t length, std::size_t replaced,
                        int limit);

} // namespace form::typing

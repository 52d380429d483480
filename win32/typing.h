#pragma once

#include "win32/windows_api.h"

#include <string>
#include <string_view>

// What the user types or pastes into a box of one line: an inserted text ends at its first line
// break, and each character that the settings file's code page cannot hold (a surrogate pair
// counting as one) becomes "?", so that what is shown is what is stored. A typing limit of the
// box (EM_LIMITTEXT) applies to both; a text the program gives the box is not shaped.
namespace typing {

// The pasted text as the box takes it.
std::wstring shaped(std::wstring_view pasted);

// Shapes what is typed or pasted into this edit control from now on.
void shape(HWND edit);

} // namespace typing

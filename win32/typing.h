#pragma once

#include "win32/windows_api.h"

// The form's typing rule (form::typing) on a Win32 edit control: what the user types or
// pastes is shaped as it goes in; a text the program gives the box is not.
namespace win32::typing {

// Shapes what is typed or pasted into this edit control from now on, with the typing limit
// (form::layout::noLimit for none).
void shape(HWND edit, int limit);

} // namespace win32::typing

#pragma once

#include "win32/windows_api.h"

// Gives one control a window procedure of the program's own in front of its class's, with no
// library beyond user32: the procedure it had is kept in a window property under the key.
namespace win32::subclass {

void install(HWND control, WNDPROC procedure, const wchar_t *key);

// Passes a message on to the procedure the control had before install.
LRESULT callPrevious(const wchar_t *key, HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the previous procedure back and forgets it.
void remove(HWND control, const wchar_t *key);

} // namespace win32::subclass

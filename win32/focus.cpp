/*
 * Keeps one child handle and checks that it is still the window's child before focusing it again.
 */
#include "win32/focus.h"

namespace win32 {

void FocusMemory::remember(HWND window) {
    HWND focused = GetFocus();
    if (focused && IsChild(window, focused))
        focused_ = focused;
}

void FocusMemory::giveBack(HWND window, HWND first) const {
    SetFocus(focused_ && IsChild(window, focused_) ? focused_ : first);
}

} // namespace win32

#pragma once

#include "win32/windows_api.h"

// A main window that is not a dialog keeps its focused control itself: remembered when the
// control takes the focus and when another window is activated (a minimised window has lost its
// focus before it hears that it is inactive), given back when the window has the focus again.
namespace win32 {

class FocusMemory {
public:
    // Remembers the window's child that has the focus now, if one has.
    void remember(HWND window);
    // Gives the focus back to the child remembered, or to the first where none is.
    void giveBack(HWND window, HWND first) const;

private:
    HWND focused_ = nullptr;
};

} // namespace win32

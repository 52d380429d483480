#pragma once

#include "form/layout.h"
#include "win32/windows_api.h"

// The form's layout (form::layout) on the Win32 API: the window class and styles of each kind
// of control, control ids and pixels at the window's dpi.
namespace layout {

using namespace form::layout;

// The Win32 control that stands for a kind of the form's controls.
struct Win32Control {
    const wchar_t *windowClass;
    DWORD style;
    DWORD extendedStyle;
};
Win32Control win32ControlOf(Kind kind);

// The control's id for WM_COMMAND: clear of IDOK and IDCANCEL, which the dialog manager sends.
inline int idOf(Control control) {
    return 100 + control;
}

// Pixels at 96 dpi to pixels at the given dpi.
inline int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), designDpi);
}

} // namespace layout

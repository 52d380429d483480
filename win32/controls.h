#pragma once

#include "form/layout.h"
#include "win32/window_font.h"
#include "win32/windows_api.h"

#include <array>
#include <string>

// The form's controls (form::layout) as Win32 controls: the window class and styles of each kind,
// the controls' ids, and their places at the window's dpi.
namespace win32 {

// The Win32 control that stands for a kind of the form's controls, before the styles that the
// form decides (tab stop, disabled at start).
struct ControlClass {
    const wchar_t *windowClass;
    DWORD style;
    DWORD extendedStyle;
};
ControlClass controlOf(form::layout::Kind kind);

// The style a control of that kind is made with: its class's, with WS_TABSTOP where the form
// makes it a tab stop and WS_DISABLED where it does not take input at start.
DWORD styleOf(form::layout::Kind kind);

// The control's id for WM_COMMAND: clear of IDOK and IDCANCEL, which the dialog manager sends.
inline int idOf(form::layout::Control control) {
    return 100 + control;
}
// The control of that id, or controlCount for none of the form's.
form::layout::Control controlOfId(int id);

// Pixels at 96 dpi to pixels at the given dpi.
inline int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), form::layout::designDpi);
}

// The window's fourteen controls, made in z-order from the form's description.
class Controls {
public:
    // Makes them in the window at their places at the dpi, with the shapes of the typing rule.
    void make(HWND window, HINSTANCE instance, const WindowFont &font, UINT dpi);
    // Puts each at its place at the dpi.
    void place(const WindowFont &font, UINT dpi) const;
    // Gives each the font it shows its text in.
    void applyFont(const WindowFont &font) const;

    HWND operator[](form::layout::Control control) const { return handles_[control]; }
    // The control that is the window or owns it (a combo box's edit field), or controlCount.
    form::layout::Control which(HWND window) const;

private:
    // The control's place in the client area at the dpi: a caption is as wide as its text in
    // the font at least, measured in `measuring`, and nothing passes the client area's edge.
    RECT placeOf(const form::layout::ControlLayout &placed, const WindowFont &font, UINT dpi,
                 HDC measuring) const;

    std::array<HWND, form::layout::controlCount> handles_{};
    // Captions and screen readers' names in UTF-16, alive as long as the controls.
    std::array<std::wstring, form::layout::controlCount> captions_;
    std::array<std::wstring, form::layout::controlCount> spokenNames_;
};

} // namespace win32

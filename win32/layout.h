#pragma once

#include "win32/windows_api.h"

#include <array>

// The window's fourteen controls: their kinds, captions and places in the client area of
// 210 x 171 pixels at 96 dots per inch, in the order in which they are made. That order is the
// controls' z-order, so a label comes just before the field it names (screen readers take the
// field's name from it) and Tab goes delka, kritic, prvni, druha, treti.
namespace layout {

enum Control : int {
    Label1,
    delka,
    Label6,
    Label2,
    kritic,
    Label7,
    Label3,
    prvni,
    druha,
    treti,
    Label4,
    body,
    VypBut,
    Label5,
    controlCount
};

struct Place {
    int left, top, width, height;
};

struct ControlLayout {
    Control control;
    const wchar_t *windowClass;
    const wchar_t *caption;
    DWORD style;
    Place place;
};

extern const std::array<ControlLayout, controlCount> controls;

inline constexpr int clientWidth = 210;
inline constexpr int clientHeight = 171;
inline constexpr int designDpi = 96;

// Rows of the K-point list and of the marks lists; rows the drop-downs show at a time.
inline constexpr int kpointRowHeight = 13;
inline constexpr int marksRowHeight = 16;
inline constexpr int rowsShown = 8;
inline constexpr int lengthLimit = 5; // characters the user can type into the length box

// The control's id for WM_COMMAND: clear of IDOK and IDCANCEL, which the dialog manager sends.
inline int idOf(Control control) {
    return 100 + control;
}

// Pixels at 96 dpi to pixels at the given dpi.
inline int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), designDpi);
}

} // namespace layout

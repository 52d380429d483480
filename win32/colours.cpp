/*
 * Chooses brushes and text colours from the fill that the form's layout gives each kind of
 * control. An answer is the window's own brush, created and deleted here, a brush of the system's,
 * or 0, which sends TForm1::handle on to DefWindowProcW.
 */
#include "win32/colours.h"

namespace win32 {

using namespace form::layout;

namespace {

constexpr COLORREF backgroundColour = RGB(background.red, background.green, background.blue);

// The desktop's colour of that name, as Windows numbers it.
int systemColourOf(Fill fill) {
    switch (fill) {
    case Fill::buttonHighlight:
        return COLOR_BTNHIGHLIGHT;
    case Fill::threeDLight:
        return COLOR_3DLIGHT;
    case Fill::buttonFace:
        return COLOR_BTNFACE;
    case Fill::window:
    case Fill::background:
        break;
    }
    return COLOR_WINDOW;
}

} // namespace

Colours::Colours() : background_(CreateSolidBrush(backgroundColour)) {}

Colours::~Colours() {
    DeleteObject(background_);
}

LRESULT Colours::of(UINT message, HDC dc, Control control) const {
    // The drop-down lists stand outside the window and are all the lists' colour.
    const Fill filled = control != controlCount         ? fillOf(controls[control].kind)
                        : message == WM_CTLCOLORLISTBOX ? fillOf(Kind::marksList)
                                                        : Fill::window;
    if (filled == Fill::background) {
        // The brush fills only the area around the text; the cells behind the characters take the
        // DC's background colour, so the two have to match.
        SetBkColor(dc, backgroundColour);
        SetTextColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(background_);
    }
    if (filled == Fill::window)
        return 0;
    const int system = systemColourOf(filled);
    SetBkColor(dc, GetSysColor(system));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // GetSysColorBrush's brush belongs to the system and is not to be deleted, unlike background_.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(system));
}

HBRUSH Colours::listBrush() {
    return GetSysColorBrush(systemColourOf(fillOf(Kind::marksList)));
}

COLORREF Colours::listColour() {
    return GetSysColor(systemColourOf(fillOf(Kind::marksList)));
}

} // namespace win32

#pragma once

#include "form/layout.h"
#include "win32/windows_api.h"

// The window's colours: its own grey background, and each control's field filled as the form's
// description says for its kind, with the desktop's text colour over it.
namespace win32 {

class Colours {
public:
    Colours();
    ~Colours();
    Colours(const Colours &) = delete;
    Colours &operator=(const Colours &) = delete;

    // The window's background brush, for its class.
    HBRUSH background() const { return background_; }

    // The answer to WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT or WM_CTLCOLORLISTBOX from a control of
    // that kind (controlCount: none of the form's, such as an open list, which stands outside the
    // window): the brush, the colours set in dc; 0 where the system's own colours serve, and the
    // message is to go on to DefWindowProc.
    LRESULT of(UINT message, HDC dc, form::layout::Control control) const;

    // The drop-down lists' rows: their brush and colour.
    static HBRUSH listBrush();
    static COLORREF listColour();

private:
    HBRUSH background_;
};

} // namespace win32

#pragma once

#include "win32/windows_api.h"

namespace win32 {

// Draws the calculate button (an owner-drawn button): the window's default button, with its dark
// frame; the check mark, 18 x 18 at 96 dpi and drawn for each larger scale (the picture of that
// size, or the nearest one made to fit), greyed while the button is disabled, then 8 pixels and
// the caption, centred together; pressed, disabled and focused looks.
class GlyphButton {
public:
    explicit GlyphButton(HINSTANCE instance);
    ~GlyphButton();
    GlyphButton(const GlyphButton &) = delete;
    GlyphButton &operator=(const GlyphButton &) = delete;

    void draw(const DRAWITEMSTRUCT &item, HFONT font, UINT dpi);

private:
    // The check mark and its greyed variant at this size, the earlier ones released.
    void load(int size);
    void release();

    HINSTANCE instance_;
    int size_ = 0;
    HICON glyph_ = nullptr;
    HICON greyed_ = nullptr;
};

} // namespace win32

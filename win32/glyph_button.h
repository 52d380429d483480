#pragma once

#include "win32/windows_api.h"

// Draws the calculate button (an owner-drawn button): the window's default button, with its dark
// frame; the 18 x 18 check mark, greyed while the button is disabled, then 8 pixels and the
// caption, centred together; pressed, disabled and focused looks.
class GlyphButton {
public:
    explicit GlyphButton(HINSTANCE instance);
    ~GlyphButton();
    GlyphButton(const GlyphButton &) = delete;
    GlyphButton &operator=(const GlyphButton &) = delete;

    void draw(const DRAWITEMSTRUCT &item, HFONT font, UINT dpi) const;

private:
    HBITMAP glyph_;
    HBITMAP greyed_;
};

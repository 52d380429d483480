#pragma once

#include "win32/windows_api.h"

// Draws one row of an owner-drawn drop-down list (the K-point list, the marks lists), or the
// selection field of a marks list:
// the row's text in the window's font, 2 pixels from its left edge over the row's background, the
// list colour, or the selection colour for the chosen row of the open list.
void drawListRow(const DRAWITEMSTRUCT &item, HFONT font, HBRUSH background,
                 COLORREF backgroundColour, UINT dpi);

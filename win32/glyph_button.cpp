#include "win32/glyph_button.h"

#include "win32/layout.h"
#include "win32/resource_ids.h"
#include "win32/text.h"

#include <string>

namespace {

constexpr int glyphSize = 18;
constexpr int glyphGap = 8;
// The colour that stands for "no pixel" in the glyph bitmaps.
constexpr COLORREF transparentKey = RGB(255, 0, 255);

HBITMAP loadBitmap(HINSTANCE instance, int id) {
    return static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

} // namespace

GlyphButton::GlyphButton(HINSTANCE instance)
    : glyph_(loadBitmap(instance, IDB_CHECK_MARK)),
      greyed_(loadBitmap(instance, IDB_CHECK_MARK_GREYED)) {}

GlyphButton::~GlyphButton() {
    DeleteObject(glyph_);
    DeleteObject(greyed_);
}

void GlyphButton::draw(const DRAWITEMSTRUCT &item, HFONT font, UINT dpi) const {
    HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;

    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    // The default button's dark outer frame.
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&frame, -1, -1);
    if (pressed)
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);

    const std::wstring caption = text::of(item.hwndItem);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE captionSize{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &captionSize);
    const int glyph = layout::scaled(glyphSize, dpi);
    const int gap = layout::scaled(glyphGap, dpi);
    const int shift = pressed ? 1 : 0;
    const int width = glyph + gap + captionSize.cx;
    const int left = (item.rcItem.left + item.rcItem.right - width) / 2 + shift;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;

    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ oldBitmap = SelectObject(source, disabled ? greyed_ : glyph_);
    GdiTransparentBlt(dc, left, middle - glyph / 2, glyph, glyph, source, 0, 0, glyphSize,
                      glyphSize, transparentKey);
    SelectObject(source, oldBitmap);
    DeleteDC(source);

    const int textLeft = left + glyph + gap;
    const int textTop = middle - captionSize.cy / 2;
    SetBkMode(dc, TRANSPARENT);
    if (disabled) {
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.c_str()),
                   static_cast<WPARAM>(caption.size()), textLeft, textTop, captionSize.cx,
                   captionSize.cy, DST_TEXT | DSS_DISABLED);
    } else {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        TextOutW(dc, textLeft, textTop, caption.c_str(), static_cast<int>(caption.size()));
    }
    if (item.itemState & ODS_FOCUS) {
        RECT focus = frame;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, oldFont);
}

/*
 * Paints the owner-drawn button from the item's state: background and frame first, then the check
 * mark and the caption as one centred group, and the focus rectangle last. Both pictures are kept
 * between paints and loaded again when the size needed changes.
 */
#include "win32/glyph_button.h"

#include "win32/controls.h"
#include "win32/resource_ids.h"
#include "win32/text.h"

#include <string>

namespace win32 {

namespace {

constexpr int glyphSize = 18;
constexpr int glyphGap = 8;

HICON loadIcon(HINSTANCE instance, int id, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

} // namespace

GlyphButton::GlyphButton(HINSTANCE instance) : instance_(instance) {}

GlyphButton::~GlyphButton() {
    release();
}

// The old pair goes first, since the handles are about to be overwritten.
void GlyphButton::load(int size) {
    release();
    size_ = size;
    glyph_ = loadIcon(instance_, IDI_CHECK_MARK, size);
    greyed_ = loadIcon(instance_, IDI_CHECK_MARK_GREYED, size);
}

void GlyphButton::release() {
    if (glyph_)
        DestroyIcon(glyph_);
    if (greyed_)
        DestroyIcon(greyed_);
    // Nulled so that a later release, from load or the destructor, does not destroy the same icons
    // twice.
    glyph_ = greyed_ = nullptr;
}

void GlyphButton::draw(const DRAWITEMSTRUCT &item, HFONT font, UINT dpi) {
    HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;

    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    // The default button's dark outer frame.
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    // The edge and the focus rectangle are drawn inside the dark frame, which keeps its one pixel.
    InflateRect(&frame, -1, -1);
    if (pressed)
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);

    const std::wstring caption = windowText(item.hwndItem);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE captionSize{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &captionSize);
    const int glyph = scaled(glyphSize, dpi);
    const int gap = scaled(glyphGap, dpi);
    // A pressed button moves its picture and caption one pixel right and down.
    const int shift = pressed ? 1 : 0;
    const int width = glyph + gap + captionSize.cx;
    // At 96 dpi, a caption 60 pixels wide makes the group 18 + 8 + 60 = 86. In a button from 0 to
    // 120 it starts at 17, and the caption at 43.
    const int left = (item.rcItem.left + item.rcItem.right - width) / 2 + shift;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;

    // The size starts at 0, so the first paint loads the pictures.
    if (glyph != size_)
        load(glyph);
    DrawIconEx(dc, left, middle - glyph / 2, disabled ? greyed_ : glyph_, glyph, glyph, 0, nullptr,
               DI_NORMAL);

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
    // The device context gets its earlier font back, since a font still selected cannot be
    // properly deleted by its owner.
    SelectObject(dc, oldFont);
}

} // namespace win32

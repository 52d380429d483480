/*
 * Turns the form's table of controls into child windows and keeps their places and fonts in step
 * with the dpi. make runs first and fills the handles and captions that the other methods then
 * read by control index. Both make and place take their rectangles from placeOf, which scales the
 * design's pixels and measures captions, so the font passed in must already be the one for that
 * dpi, as TForm1::applyDpi arranges.
 */
#include "win32/controls.h"

#include "text/wide.h"
#include "win32/accessibility.h"
#include "win32/typing.h"

#include <algorithm>
#include <utility>

namespace win32 {

using namespace form::layout;

ControlClass controlOf(Kind kind) {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    switch (kind) {
    case Kind::label:
        return {L"Static", child | SS_LEFT | SS_NOPREFIX, 0};
    case Kind::creditLine:
        return {L"Static", child | SS_CENTER | SS_NOPREFIX, 0};
    case Kind::lengthBox:
        return {L"Edit", child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::kpointBox:
        return {L"ComboBox", child | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case Kind::marksList:
        // The window draws the rows, but CBS_HASSTRINGS makes the box keep their text, which
        // CB_FINDSTRINGEXACT in TForm1::showText needs to find an item.
        return {L"ComboBox",
                child | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0};
    case Kind::pointsBox:
        return {L"Edit", child | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::button:
        return {L"Button", child | BS_OWNERDRAW, 0};
    }
    return {L"Static", child, 0};
}

DWORD styleOf(Kind kind) {
    return controlOf(kind).style | (isTabStop(kind) ? WS_TABSTOP : 0) |
           (startsEnabled(kind) ? 0 : WS_DISABLED);
}

Control controlOfId(int id) {
    // The inverse of idOf as long as Label1 is the enumeration's zero: id 103 then gives index 3,
    // while IDOK, which is 1, gives -99 and comes out as controlCount.
    const int index = id - idOf(Label1);
    return index >= 0 && index < controlCount ? static_cast<Control>(index) : controlCount;
}

void Controls::make(HWND window, HINSTANCE instance, const WindowFont &font, UINT dpi) {
    HDC measuring = CreateCompatibleDC(nullptr);
    bool firstTabStop = true;
    for (const ControlLayout &made : controls) {
        const ControlClass kind = win32::controlOf(made.kind);
        DWORD style = styleOf(made.kind);
        // The first tab stop begins the window's one group, for the arrow keys of the dialog
        // manager.
        if (style & WS_TABSTOP)
            style |= std::exchange(firstTabStop, false) ? WS_GROUP : 0;
        // Stored before placeOf is called, which measures the text in captions_.
        captions_[made.control] = text::wide::fromUtf8(made.caption);
        const RECT place = placeOf(made, font, dpi, measuring);
        handles_[made.control] = CreateWindowExW(
            kind.extendedStyle, kind.windowClass, captions_[made.control].c_str(), style,
            place.left, place.top, place.right - place.left, place.bottom - place.top, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(made.control))), instance, nullptr);
        if (*made.spokenName) {
            spokenNames_[made.control] = text::wide::fromUtf8(made.spokenName);
            // The control keeps a pointer into this string until a screen reader asks, so the
            // entry must not be changed while the control lives.
            nameForScreenReaders(handles_[made.control], spokenNames_[made.control].c_str());
        }
    }
    DeleteDC(measuring);
    for (const ControlLayout &made : controls) {
        const int limit = typingLimit(made.kind);
        if (made.kind == Kind::lengthBox) {
            typing::shape(handles_[made.control], limit);
        } else if (made.kind == Kind::kpointBox) {
            // The box's own edit field takes the typing.
            COMBOBOXINFO parts{};
            parts.cbSize = sizeof parts;
            GetComboBoxInfo(handles_[made.control], &parts);
            typing::shape(parts.hwndItem, limit);
        }
    }
}

RECT Controls::placeOf(const ControlLayout &placed, const WindowFont &font, UINT dpi,
                       HDC measuring) const {
    const Place &place = placed.place;
    // MulDiv rounds to the nearest pixel: with a design dpi of 96, a left of 13 is 16.25 at 120
    // dpi and becomes 16.
    const Place at{scaled(place.left, dpi), scaled(place.top, dpi), scaled(place.width, dpi),
                   scaled(place.height, dpi)};
    int captionWidth = 0;
    if (isCaption(placed.kind)) {
        const HGDIOBJ old =
            SelectObject(measuring, placed.kind == Kind::creditLine ? font.bold() : font.regular());
        const std::wstring &caption = captions_[placed.control];
        SIZE extent{};
        GetTextExtentPoint32W(measuring, caption.c_str(), static_cast<int>(caption.size()),
                              &extent);
        // The DC gets its earlier font back, since a font still selected into a DC cannot be
        // deleted.
        SelectObject(measuring, old);
        captionWidth = extent.cx;
    }
    const int width = widthOf(at, captionWidth, scaled(clientWidth, dpi));
    return {at.left, at.top, at.left + width, at.top + at.height};
}

void Controls::place(const WindowFont &font, UINT dpi) const {
    HDC measuring = CreateCompatibleDC(nullptr);
    for (const ControlLayout &placed : controls) {
        const RECT place = placeOf(placed, font, dpi, measuring);
        SetWindowPos(handles_[placed.control], nullptr, place.left, place.top,
                     place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    DeleteDC(measuring);
}

void Controls::applyFont(const WindowFont &font) const {
    for (const ControlLayout &placed : controls) {
        // The marks lists' rows and field are drawn by the window in its font (lists.h); a font
        // given to the box would only make it lay itself out again.
        if (placed.kind == Kind::marksList)
            continue;
        HFONT shown = placed.kind == Kind::creditLine ? font.bold() : font.regular();
        // FALSE asks for no redraw; TForm1::applyDpi invalidates the whole window afterwards.
        SendMessageW(handles_[placed.control], WM_SETFONT, reinterpret_cast<WPARAM>(shown), FALSE);
    }
}

// A combo box's edit field matches through its parent. A handle is stored only once
// CreateWindowExW returns, so messages that a control sends while it is being made find
// controlCount here; TForm1::handle resolves WM_MEASUREITEM by id instead.
Control Controls::which(HWND window) const {
    const HWND parent = GetParent(window);
    for (const ControlLayout &placed : controls) {
        if (window == handles_[placed.control] || parent == handles_[placed.control])
            return placed.control;
    }
    return controlCount;
}

} // namespace win32

#include "win32/lists.h"

#include "win32/colours.h"
#include "win32/controls.h"

#include <commctrl.h>

namespace win32::lists {

namespace {

// The selection field's height beyond its row: the field's borders.
constexpr int fieldBorders = 6;

int heightOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return static_cast<int>(place.bottom - place.top);
}

HWND rowsOf(HWND box) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    return GetComboBoxInfo(box, &parts) ? parts.hwndList : nullptr;
}

// Adds the items to the box's rows, or to none where it starts anew, the open list drawn and its
// scroll bar set once at the end.
void fill(HWND box, std::span<const std::wstring> items, bool anew) {
    HWND rows = rowsOf(box);
    if (rows)
        SendMessageW(rows, WM_SETREDRAW, FALSE, 0);
    if (anew)
        SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::wstring &item : items)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (rows)
        SendMessageW(rows, WM_SETREDRAW, TRUE, 0);
}

} // namespace

void setFieldHeight(HWND box, const form::layout::ControlLayout &list, UINT dpi) {
    const int field = scaled(list.place.height, dpi);
    // A field that has its height already (the K-point box's in its font, at some dpis) is left
    // as it is: every change of its height makes the box lay itself out again.
    if (heightOf(box) == field)
        return;
    SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field - fieldBorders);
    // The borders the system draws decide the rest: the field comes out at its height exactly.
    const int correction = field - heightOf(box);
    if (correction != 0)
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     field - fieldBorders + correction);
}

void setOpenHeight(HWND box, const form::layout::ControlLayout &list, UINT dpi) {
    using form::layout::rowsShown;
    const int field = scaled(list.place.height, dpi);
    const int row = scaled(form::layout::rowHeight(list.kind), dpi);
    // The height of a drop-down combo box is its field and its open list: 8 rows. The field
    // keeps its height and nothing shown moves, so nothing is drawn again.
    SetWindowPos(box, nullptr, 0, 0, scaled(list.place.width, dpi), field + rowsShown * row + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    SendMessageW(box, CB_SETITEMHEIGHT, 0, row);
    // The list itself too: Wine's editable combo box does not pass the rows' height on.
    if (HWND rows = rowsOf(box))
        SendMessageW(rows, LB_SETITEMHEIGHT, 0, row);
    SendMessageW(box, CB_SETMINVISIBLE, rowsShown, 0);
}

void measure(MEASUREITEMSTRUCT &item, const form::layout::ControlLayout &list, UINT dpi) {
    item.itemHeight = static_cast<UINT>(item.itemID == static_cast<UINT>(-1)
                                            ? scaled(list.place.height, dpi) - fieldBorders
                                            : scaled(form::layout::rowHeight(list.kind), dpi));
}

void drawRow(const DRAWITEMSTRUCT &item, HFONT font, UINT dpi) {
    HDC dc = item.hDC;
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const bool selected = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;
    FillRect(dc, &item.rcItem, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : Colours::listBrush());
    SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : Colours::listColour());
    SetTextColor(dc, disabled   ? GetSysColor(COLOR_GRAYTEXT)
                     : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : GetSysColor(COLOR_WINDOWTEXT));
    if (item.itemID != static_cast<UINT>(-1)) {
        const auto row = static_cast<WPARAM>(item.itemID);
        const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, row, 0);
        if (length >= 0) {
            std::wstring rowText(static_cast<std::size_t>(length) + 1, L'\0');
            SendMessageW(item.hwndItem, CB_GETLBTEXT, row,
                         reinterpret_cast<LPARAM>(rowText.data()));
            rowText.resize(static_cast<std::size_t>(length));
            RECT place = item.rcItem;
            place.left += scaled(2, dpi);
            DrawTextW(dc, rowText.c_str(), static_cast<int>(rowText.size()), &place,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_COMBOBOXEDIT))
        DrawFocusRect(dc, &item.rcItem);
    SelectObject(dc, oldFont);
}

void setRows(HWND box, std::span<const std::wstring> items) {
    fill(box, items, true);
}

void addRows(HWND box, std::span<const std::wstring> items) {
    const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
    fill(box, items, false);
    if (SendMessageW(box, CB_GETCURSEL, 0, 0) != chosen)
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

bool isOpen(HWND box) {
    return SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

} // namespace win32::lists

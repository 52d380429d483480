/*
 * Paints the background first, then the text, then the focus rectangle, and gives the DC its
 * earlier font back. The text is not part of the draw request: it is fetched from the combo box by
 * message, so the box must keep its strings.
 */
#include "win32/list_row.h"

#include "win32/layout.h"

#include <string>

void drawListRow(const DRAWITEMSTRUCT &item, HFONT font, HBRUSH background,
                 COLORREF backgroundColour, UINT dpi) {
    HDC dc = item.hDC;
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const bool selected = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;
    FillRect(dc, &item.rcItem, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : backgroundColour);
    // Disabled wins over selected for the text colour, while the background follows the selection
    // alone.
    SetTextColor(dc, disabled   ? GetSysColor(COLOR_GRAYTEXT)
                     : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : GetSysColor(COLOR_WINDOWTEXT));
    // An id of -1 means that there is no row, as in a selection field with nothing chosen; no text
    // is drawn then.
    if (item.itemID != static_cast<UINT>(-1)) {
        const auto row = static_cast<WPARAM>(item.itemID);
        const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, row, 0);
        // CB_ERR is negative, so a row that cannot be read stays without text.
        if (length >= 0) {
            // CB_GETLBTEXT also writes a terminating null, which the length leaves out: a row of 5
            // characters needs room for 6 and is then cut back to 5.
            std::wstring rowText(static_cast<std::size_t>(length) + 1, L'\0');
            SendMessageW(item.hwndItem, CB_GETLBTEXT, row,
                         reinterpret_cast<LPARAM>(rowText.data()));
            rowText.resize(static_cast<std::size_t>(length));
            RECT place = item.rcItem;
            place.left += layout::scaled(2, dpi);
            DrawTextW(dc, rowText.c_str(), static_cast<int>(rowText.size()), &place,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_COMBOBOXEDIT))
        DrawFocusRect(dc, &item.rcItem);
    SelectObject(dc, oldFont);
}

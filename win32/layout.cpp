/*
 * One switch gives each kind of form control the window class and styles it is created with, all
 * of them visible children.
 */
#include "win32/layout.h"

namespace layout {

Win32Control win32ControlOf(Kind kind) {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    switch (kind) {
    case Kind::label:
        return {L"Static", child | SS_LEFT | SS_NOPREFIX, 0};
    case Kind::creditLine:
        return {L"Static", child | SS_CENTER | SS_NOPREFIX, 0};
    case Kind::lengthBox: // the first tab stop begins the window's one group
        return {L"Edit", child | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::kpointBox:
        return {L"ComboBox", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case Kind::marksList:
        // CBS_HASSTRINGS makes the combo box keep the row texts although the program paints the
        // rows, so they can be read back with CB_GETLBTEXT.
        return {L"ComboBox",
                child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                    CBS_HASSTRINGS,
                0};
    case Kind::pointsBox:
        return {L"Edit", child | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::button:
        // Starts disabled and stays so until the program enables it.
        return {L"Button", child | WS_DISABLED | BS_OWNERDRAW, 0};
    }
    // A value that no case names becomes a plain label.
    return {L"Static", child, 0};
}

} // namespace layout

// The same-controls floor for the Windows edition's start-up benchmark: the least a Win32 program
// does to show what the program's window shows at start, and nothing else. The form's fourteen
// controls (form::layout) of the same window classes and styles at the same places at 96 dpi,
// in "MS Sans Serif" at 8 points (Central European), the window's background and the fields'
// colours, the calculate button and the marks lists drawn by the window, the texts shown at start
// with the default settings and the window's icon; made before the window shows, the lists' other
// rows and the open lists' heights given once it is painted. No settings file, no input check, no
// screen readers' names, no dpi changes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>

#include "form/layout.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace form::layout;

constexpr int iconId = 1;
constexpr int checkMarkId = 101;
constexpr int checkMarkSize = 18;
constexpr int checkMarkGap = 8;
constexpr int fieldBorders = 6; // a drop-down box's field beyond its row

// Serves both as the frame's brush colour and as the text background of the labels, so that their
// captions blend into the window.
constexpr COLORREF backgroundColour = RGB(background.red, background.green, background.blue);

// What the window shows with no settings file, under the benchmark's Czech locale.
constexpr const wchar_t *kpointShown = L"120";
constexpr const wchar_t *lengthShown = L"100";
// createControls and completeLists both pass this to marks(), so the first row and the later rows
// come from the same list.
constexpr std::string_view separator = ",";

// The state shared by the set-up code and the window procedure. It is filled in order: instance
// and background before the class is registered, then the frame, the fonts and the controls, each
// step using the earlier ones.
struct Window {
    HINSTANCE instance = nullptr;
    HWND frame = nullptr;
    // Indexed by Control. The window id of a control is its index plus 100, which colour() turns
    // back into an index.
    std::array<HWND, controlCount> controls{};
    HFONT regular = nullptr;
    HFONT bold = nullptr;
    HBRUSH background = nullptr;
    // Stays null until drawButton first needs it, then is kept for later drawing.
    HICON checkMark = nullptr;
};
Window window;

struct Win32Control {
    const wchar_t *windowClass;
    DWORD style;
    DWORD extendedStyle;
};

// Maps a layout kind to what CreateWindowExW needs. The return after the switch covers a value
// outside the listed kinds.
Win32Control win32ControlOf(Kind kind) {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    switch (kind) {
    case Kind::label:
        return {L"Static", child | SS_LEFT | SS_NOPREFIX, 0};
    case Kind::creditLine:
        return {L"Static", child | SS_CENTER | SS_NOPREFIX, 0};
    case Kind::lengthBox:
        return {L"Edit", child | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::kpointBox:
        return {L"ComboBox", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
    case Kind::marksList:
        // CBS_HASSTRINGS makes the owner-drawn box keep the text of its rows; drawListRow reads it
        // back with CB_GETLBTEXT, which would otherwise yield the item data.
        return {L"ComboBox",
                child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                    CBS_HASSTRINGS,
                0};
    case Kind::pointsBox:
        return {L"Edit", child | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::button: // enabled, as the program's check enables it for the defaults
        return {L"Button", child | BS_OWNERDRAW, 0};
    }
    return {L"Static", child, 0};
}

// Converts UTF-8 in two calls, the first measuring and the second writing. The length is passed
// explicitly, so no terminator is needed or counted: the two bytes of "ů" give a length of 1.
// Empty text gives length 0 and an empty string.
std::wstring wide(std::string_view text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length);
    return result;
}

HFONT fontOf(LONG weight) {
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // are 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    font.lfHeight = -11;
    font.lfWeight = weight;
    font.lfCharSet = EASTEUROPE_CHARSET;
    lstrcpynW(font.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// For a drop-down box this is the height of the closed field, not of the list that opens below it.
int heightOf(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    return static_cast<int>(place.bottom - place.top);
}

// A drop-down box's field at its height, as the program sets it.
void setFieldHeight(Control list) {
    HWND box = window.controls[list];
    // The layout table is indexed by the control's number just as window.controls is, so its
    // entries must stay in the order of Control.
    const int field = controls[list].place.height;
    if (heightOf(box) == field)
        return;
    // Item -1 is the box's own field, without the borders the box adds around it. For a field of
    // 21 the first request is 15.
    SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field - fieldBorders);
    // The borders may differ from fieldBorders, so the result is measured. If a wanted 21 came out
    // as 23, the correction is -2 and the second request is 13.
    const int correction = field - heightOf(box);
    if (correction != 0)
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     field - fieldBorders + correction);
}

void createControls() {
    // A memory device context is enough to measure captions, so nothing has to be on the screen
    // yet.
    HDC measuring = CreateCompatibleDC(nullptr);
    for (const ControlLayout &made : controls) {
        const Win32Control kind = win32ControlOf(made.kind);
        const Place &at = made.place;
        const std::wstring caption = wide(made.caption);
        int width = at.width;
        if (made.kind == Kind::label || made.kind == Kind::creditLine) {
            // As wide as its caption at least, as the program's labels.
            const HGDIOBJ old = SelectObject(
                measuring, made.kind == Kind::creditLine ? window.bold : window.regular);
            SIZE extent{};
            GetTextExtentPoint32W(measuring, caption.c_str(), static_cast<int>(caption.size()),
                                  &extent);
            SelectObject(measuring, old);
            // The caption may widen the label but not push it past the client area's right edge.
            // With a width of 50, a caption of 63, left 10 and a client width of 210, the result
            // is min(max(50, 63), 200) = 63.
            width = std::min<int>(std::max<int>(width, extent.cx), clientWidth - at.left);
        }
        // An owner-drawn box sends WM_MEASUREITEM to the frame during this call, before its handle
        // is stored, so the procedure must answer from the message alone.
        HWND control =
            CreateWindowExW(kind.extendedStyle, kind.windowClass, caption.c_str(), kind.style,
                            at.left, at.top, width, at.height, window.frame,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + made.control)),
                            window.instance, nullptr);
        window.controls[made.control] = control;
        // The marks lists are drawn by the window in its font.
        if (made.kind != Kind::marksList)
            SendMessageW(control, WM_SETFONT,
                         reinterpret_cast<WPARAM>(made.kind == Kind::creditLine ? window.bold
                                                                                : window.regular),
                         FALSE);
    }
    DeleteDC(measuring);
    // The closed marks lists show just this row, so it is all they need for the first painting.
    // front() requires marks() to return at least one item.
    const std::wstring firstMark = wide(marks(separator).front());
    for (const Control list : marksLists) {
        SendMessageW(window.controls[list], CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(firstMark.c_str()));
        SendMessageW(window.controls[list], CB_SETCURSEL, 0, 0);
    }
    // Comes after the fonts are set, because a new font changes the height of a drop-down box's
    // field.
    for (const Control list : dropDownLists)
        setFieldHeight(list);
    // The edit field of this box takes its text directly, so the value can show while the list has
    // no rows.
    SetWindowTextW(window.controls[kritic], kpointShown);
    SetWindowTextW(window.controls[delka], lengthShown);
    // Selects the whole text, so that typing replaces the default.
    SendMessageW(window.controls[delka], EM_SETSEL, 0, -1);
}

// What no one sees before a list is opened: the open lists' heights and the rows.
void completeLists() {
    for (const Control list : dropDownLists) {
        HWND box = window.controls[list];
        const ControlLayout &placed = controls[list];
        const int row = rowHeight(placed.kind);
        // The height given to a drop-down box includes its open list, while the closed field keeps
        // its own. A field of 21 with 8 rows of 13 gives 21 + 8 * 13 + 2 = 127. SWP_NOMOVE makes
        // the two zeros for the position ignored.
        SetWindowPos(box, nullptr, 0, 0, placed.place.width,
                     placed.place.height + rowsShown * row + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // In a box whose rows share one height, index 0 sets it for all of them; -1, as in
        // setFieldHeight, would change the field instead.
        SendMessageW(box, CB_SETITEMHEIGHT, 0, row);
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        if (GetComboBoxInfo(box, &parts) && parts.hwndList)
            SendMessageW(parts.hwndList, LB_SETITEMHEIGHT, 0, row);
        SendMessageW(box, CB_SETMINVISIBLE, rowsShown, 0);
    }
    HWND kpointBox = window.controls[kritic];
    for (const char *kpoint : kpoints)
        SendMessageW(kpointBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(kpoint).c_str()));
    // The search starts at the top of the list. If the value is not there, CB_ERR is passed on as
    // -1, which clears the selection and the edit field.
    SendMessageW(
        kpointBox, CB_SETCURSEL,
        static_cast<WPARAM>(SendMessageW(kpointBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(kpointShown))),
        0);
    // Puts the value back whatever the selection did to the edit field, so it does not depend on
    // the value being among the rows.
    SetWindowTextW(kpointBox, kpointShown);
    const std::vector<std::string> items = marks(separator);
    for (const Control list : marksLists) {
        // Row 0 has been in the list since createControls. With three marks this adds items 1 and
        // 2, which keeps the order and avoids a duplicate.
        for (std::size_t i = 1; i < items.size(); ++i)
            SendMessageW(window.controls[list], CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(wide(items[i]).c_str()));
    }
}

void drawButton(const DRAWITEMSTRUCT &item) {
    HDC dc = item.hDC;
    RECT frame = item.rcItem;
    FillRect(dc, &frame, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
    // The raised edge goes inside the one-pixel frame just drawn; the same shrunken rectangle
    // later places the focus mark.
    InflateRect(&frame, -1, -1);
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    wchar_t caption[32] = {};
    const int length = GetWindowTextW(item.hwndItem, caption, 32);
    const HGDIOBJ old = SelectObject(dc, window.regular);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption, length, &extent);
    // Centres the mark, gap and caption as one block. On a button from 0 to 100 with a caption 40
    // wide, the block is 18 + 8 + 40 = 66, so the mark starts at 17 and the caption at 17 + 26 =
    // 43.
    const int left =
        (item.rcItem.left + item.rcItem.right - (checkMarkSize + checkMarkGap + extent.cx)) / 2;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
    if (!window.checkMark)
        window.checkMark =
            static_cast<HICON>(LoadImageW(window.instance, MAKEINTRESOURCEW(checkMarkId),
                                          IMAGE_ICON, checkMarkSize, checkMarkSize, 0));
    DrawIconEx(dc, left, middle - checkMarkSize / 2, window.checkMark, checkMarkSize, checkMarkSize,
               0, nullptr, DI_NORMAL);
    // Lets the button face show between the letters instead of a box in the current background
    // colour.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutW(dc, left + checkMarkSize + checkMarkGap, middle - extent.cy / 2, caption, length);
    if (item.itemState & ODS_FOCUS) {
        // The rectangle is already one pixel in, so the focus mark ends up four pixels inside the
        // button's edge.
        InflateRect(&frame, -3, -3);
        DrawFocusRect(dc, &frame);
    }
    // The device context belongs to the sender of the message and must get its own font back.
    SelectObject(dc, old);
}

// Draws both a row of the open list and the closed field, which arrive as the same message and
// differ in item.itemState.
void drawListRow(const DRAWITEMSTRUCT &item) {
    HDC dc = item.hDC;
    const HGDIOBJ old = SelectObject(dc, window.regular);
    const bool selected = item.itemState & ODS_SELECTED;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_BTNHIGHLIGHT));
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNHIGHLIGHT));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // An id of -1 means there is no row to show, so just the background is filled.
    if (item.itemID != static_cast<UINT>(-1)) {
        wchar_t row[16] = {};
        const auto length =
            SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(row));
        RECT place = item.rcItem;
        place.left += 2;
        DrawTextW(dc, row, static_cast<int>(length), &place,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // ODS_COMBOBOXEDIT marks the closed field; rows of the open list show their selection by
    // colour alone.
    if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_COMBOBOXEDIT))
        DrawFocusRect(dc, &item.rcItem);
    SelectObject(dc, old);
}

// The colour a control's field is filled with: the labels the window's background, the drop-down
// boxes (and their edit field and lists) the button highlight colour, the points the 3-D light.
LRESULT colour(UINT message, HDC dc, HWND child) {
    // COLOR_WINDOW doubles as the sign that no special colour applies. An open list starts with
    // its colour already chosen, since it is not a child window of its box and the search below
    // need not find it.
    int system = message == WM_CTLCOLORLISTBOX ? COLOR_BTNHIGHLIGHT : COLOR_WINDOW;
    // The edit field inside a drop-down box is not in window.controls, but its parent is, so the
    // parent is tried second.
    for (const HWND asking : {child, GetParent(child)}) {
        const auto id = GetDlgCtrlID(asking) - 100;
        // The range is checked before the index is used, and the handle must match too, because a
        // foreign window may have an id that falls in the range.
        if (id < 0 || id >= controlCount || window.controls[id] != asking)
            continue;
        switch (controls[id].kind) {
        case Kind::label:
        case Kind::creditLine:
            SetBkColor(dc, backgroundColour);
            SetTextColor(dc, RGB(0, 0, 0));
            // The caller paints with the returned brush but does not own it, so the one brush made
            // at start serves each request.
            return reinterpret_cast<LRESULT>(window.background);
        case Kind::kpointBox:
        case Kind::marksList:
            system = COLOR_BTNHIGHLIGHT;
            break;
        // A read-only edit field asks with WM_CTLCOLORSTATIC as the labels do, so the choice goes
        // by the control's kind and not by the message.
        case Kind::pointsBox:
            system = COLOR_3DLIGHT;
            break;
        case Kind::lengthBox:
        case Kind::button:
            break;
        }
    }
    if (system == COLOR_WINDOW)
        return DefWindowProcW(window.frame, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(child));
    SetBkColor(dc, GetSysColor(system));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(system));
}

LRESULT CALLBACK procedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return colour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MEASUREITEM: {
        auto *item = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        // Id -1 asks for the closed field, whose borders the box adds itself; other ids ask for a
        // row of the list.
        item->itemHeight = static_cast<UINT>(item->itemID == static_cast<UINT>(-1)
                                                 ? marksFieldHeight - fieldBorders
                                                 : marksRowHeight);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlType == ODT_BUTTON)
            drawButton(item);
        else
            drawListRow(item);
        return TRUE;
    }
    // The frame has no use for the keyboard itself and hands the focus on to the length field
    // whenever it receives it.
    case WM_SETFOCUS:
        SetFocus(window.controls[delka]);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

HICON loadIcon(int size) {
    return static_cast<HICON>(
        LoadImageW(window.instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, 0));
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Must precede the system metrics and the first window, so that sizes are real pixels and
    // Windows does not stretch the picture.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    window.instance = instance;
    window.background = CreateSolidBrush(backgroundColour);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = loadIcon(GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = loadIcon(GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = window.background;
    windowClass.lpszClassName = L"SameControls";
    RegisterClassExW(&windowClass);

    constexpr DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    RECT outer{0, 0, clientWidth, clientHeight};
    // Grows the client rectangle by the borders and caption, so left and top turn negative and the
    // size is the difference. With 8 pixel borders, 0 to 210 becomes -8 to 218, a width of 226.
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    // The style lacks WS_VISIBLE, so the frame stays hidden while the controls are made. They need
    // its handle as their parent.
    window.frame = CreateWindowExW(0, L"SameControls", wide(title).c_str(), style, 150, 80,
                                   outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                   nullptr, instance, nullptr);
    // Both fonts must exist before createControls, which measures the captions with them and hands
    // them to the controls.
    window.regular = fontOf(FW_NORMAL);
    window.bold = fontOf(FW_BOLD);
    createControls();

    ShowWindow(window.frame, showCommand);
    // Paints the frame at once instead of waiting for the message loop, so that completeLists does
    // not delay it.
    UpdateWindow(window.frame);
    completeLists();
    MSG message;
    // WM_QUIT gives 0 and an error gives -1; the comparison ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

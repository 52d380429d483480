#include "win32/Unit1.h"

#include "win32/accessibility.h"
#include "win32/decimal_separator.h"
#include "win32/error_box.h"
#include "win32/list_row.h"
#include "win32/resource_ids.h"
#include "win32/text.h"
#include "win32/typing.h"

#include <algorithm>
#include <commctrl.h>
#include <cstring>
#include <utility>

namespace {

using layout::Control;

constexpr const wchar_t *windowClass = L"TForm1";
constexpr COLORREF backgroundColour = RGB(174, 181, 187);
constexpr DWORD frameStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

constexpr std::array<const wchar_t *, 10> kpoints = {L"70",  L"90",  L"95",  L"110", L"115",
                                                     L"116", L"120", L"175", L"180", L"185"};
constexpr std::array<Control, 3> marksLists = {layout::prvni, layout::druha, layout::treti};
constexpr std::array<const wchar_t *, 3> marksNames = {
    L"První známka za styl", L"Druhá známka za styl", L"Třetí známka za styl"};

// The marks list, 20 down to 0 in half points, written with the given decimal separator.
std::wstring mark(int halves, const std::wstring &separator) {
    std::wstring item = std::to_wstring(halves / 2);
    if (halves % 2)
        item += separator + L"5";
    return item;
}

// The selection field's height beyond its row: the field's borders.
constexpr int fieldBorders = 6;

HICON loadIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_FELVORA), IMAGE_ICON, size, size, 0));
}

void registerClass(HINSTANCE instance, HBRUSH background) {
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = DefWindowProcW;
    windowClassInfo.hInstance = instance;
    windowClassInfo.hIcon = loadIcon(instance, GetSystemMetrics(SM_CXICON));
    windowClassInfo.hIconSm = loadIcon(instance, GetSystemMetrics(SM_CXSMICON));
    windowClassInfo.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClassInfo.hbrBackground = background;
    windowClassInfo.lpszClassName = windowClass;
    RegisterClassExW(&windowClassInfo);
}

} // namespace

TForm1::TForm1(HINSTANCE instance)
    : instance_(instance), button_(instance), background_(CreateSolidBrush(backgroundColour)) {
    registerClass(instance, background_);
    // FormCreate's loading comes first, so that the window is made at once where it belongs, in
    // its size for the screen's dpi, and its controls at their places.
    const handlers::Remembered loaded = form_.FormCreate();
    dpi_ = GetDpiForSystem();
    const SIZE outer = outerSize(dpi_);
    window_ = CreateWindowExW(0, windowClass, L"Felvora", frameStyle, loaded.left, loaded.top,
                              outer.cx, outer.cy, nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::procedure));
    // The monitor the window stands on may have a dpi of its own.
    const UINT monitorDpi = GetDpiForWindow(window_);
    const bool otherDpi = monitorDpi != dpi_;
    dpi_ = monitorDpi;
    font_.make(dpi_);
    createControls();
    applySeparator();
    if (otherDpi)
        applyDpi(dpi_);
    else
        applyFontsAndLists();
    FormCreate(loaded);
}

void TForm1::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(control(layout::delka));
}

void TForm1::createControls() {
    for (const layout::ControlLayout &made : layout::controls) {
        const DWORD extended = std::wcscmp(made.windowClass, L"Edit") == 0 ? WS_EX_CLIENTEDGE : 0;
        const RECT place = placeOf(made);
        controls_[made.control] = CreateWindowExW(
            extended, made.windowClass, made.caption, made.style, place.left, place.top,
            place.right - place.left, place.bottom - place.top, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout::idOf(made.control))), instance_,
            nullptr);
    }
    SendMessageW(control(layout::delka), EM_LIMITTEXT, layout::lengthLimit, 0);
    typing::shape(control(layout::delka));
    COMBOBOXINFO kpointBox{};
    kpointBox.cbSize = sizeof kpointBox;
    GetComboBoxInfo(control(layout::kritic), &kpointBox);
    typing::shape(kpointBox.hwndItem);
    for (const wchar_t *kpoint : kpoints)
        SendMessageW(control(layout::kritic), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kpoint));
    for (std::size_t i = 0; i < marksLists.size(); ++i)
        nameForScreenReaders(control(marksLists[i]), marksNames[i]);
}

RECT TForm1::placeOf(const layout::ControlLayout &placed) const {
    const layout::Place &place = placed.place;
    int width = layout::scaled(place.width, dpi_);
    if (std::wcscmp(placed.windowClass, L"Static") == 0) {
        // A label is as wide as its caption at least, whatever font the system gave.
        HDC screen = GetDC(nullptr);
        const HGDIOBJ old =
            SelectObject(screen, placed.control == layout::Label5 ? font_.bold() : font_.regular());
        SIZE caption{};
        GetTextExtentPoint32W(screen, placed.caption, lstrlenW(placed.caption), &caption);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        width = std::max<int>(width, caption.cx);
    }
    const int left = layout::scaled(place.left, dpi_);
    // No control passes the client area's right edge.
    width = std::min(width, layout::scaled(layout::clientWidth, dpi_) - left);
    const int top = layout::scaled(place.top, dpi_);
    return {left, top, left + width, top + layout::scaled(place.height, dpi_)};
}

SIZE TForm1::outerSize(UINT dpi) {
    RECT outer{0, 0, layout::scaled(layout::clientWidth, dpi),
               layout::scaled(layout::clientHeight, dpi)};
    AdjustWindowRectExForDpi(&outer, frameStyle, FALSE, 0, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void TForm1::applyDpi(UINT dpi) {
    dpi_ = dpi;
    font_.make(dpi);
    for (const layout::ControlLayout &placed : layout::controls) {
        const RECT place = placeOf(placed);
        SetWindowPos(control(placed.control), nullptr, place.left, place.top,
                     place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    applyFontsAndLists();
    const SIZE outer = outerSize(dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::applyFontsAndLists() {
    for (const layout::ControlLayout &placed : layout::controls) {
        HFONT font = placed.control == layout::Label5 ? font_.bold() : font_.regular();
        SendMessageW(control(placed.control), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    setListHeights(layout::kritic, 21, layout::kpointRowHeight);
    for (const Control list : marksLists)
        setListHeights(list, 22, layout::marksRowHeight);
    // The icons at the monitor's dpi: the caption's and the taskbar's.
    for (const auto &[which, metric] :
         {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
        HICON icon = loadIcon(instance_, GetSystemMetricsForDpi(metric, dpi_));
        if (HICON old = reinterpret_cast<HICON>(SendMessageW(
                window_, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon))))
            DestroyIcon(old);
    }
}

void TForm1::setListHeights(Control list, int fieldHeight, int rowHeight) {
    HWND box = control(list);
    const int field = layout::scaled(fieldHeight, dpi_);
    const int row = layout::scaled(rowHeight, dpi_);
    SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field - fieldBorders);
    // The borders the system draws decide the rest: the field comes out at its height exactly.
    RECT made{};
    GetWindowRect(box, &made);
    const int correction = field - static_cast<int>(made.bottom - made.top);
    if (correction != 0)
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     field - fieldBorders + correction);
    // The height of a drop-down combo box is its field and its open list: 8 rows.
    SetWindowPos(box, nullptr, 0, 0, layout::scaled(layout::controls[list].place.width, dpi_),
                 field + layout::rowsShown * row + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(box, CB_SETITEMHEIGHT, 0, row);
    // The list itself too: Wine's editable combo box does not pass the rows' height on.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(box, &parts) && parts.hwndList)
        SendMessageW(parts.hwndList, LB_SETITEMHEIGHT, 0, row);
    SendMessageW(box, CB_SETMINVISIBLE, layout::rowsShown, 0);
}

void TForm1::applySeparator() {
    separator_ = decimalSeparator();
    const std::wstring separator = text::wide(separator_);
    for (const Control list : marksLists) {
        HWND box = control(list);
        const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
        SendMessageW(box, CB_RESETCONTENT, 0, 0);
        for (int halves = 40; halves >= 0; --halves)
            SendMessageW(box, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(mark(halves, separator).c_str()));
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    }
}

void TForm1::FormCreate(const handlers::Remembered &loaded) {
    // The list's own choice follows a stored item, so that the arrow keys go on from there.
    const std::wstring kpoint = text::wide(loaded.kpoint);
    HWND kpointBox = control(layout::kritic);
    programText_ = true;
    const LRESULT item = SendMessageW(kpointBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(kpoint.c_str()));
    SendMessageW(kpointBox, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SetWindowTextW(kpointBox, kpoint.c_str());
    programText_ = false;
    // Giving the length box its text runs the input check.
    SetWindowTextW(control(layout::delka), text::wide(loaded.length).c_str());
    for (const Control list : marksLists)
        SendMessageW(control(list), CB_SETCURSEL, 0, 0);
}

POINT TForm1::position() const {
    if (!IsIconic(window_)) {
        RECT frame{};
        GetWindowRect(window_, &frame);
        return {frame.left, frame.top};
    }
    // A minimized window stands nowhere on the screen: its place when restored, which Windows
    // keeps relative to the monitor's work area.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window_, &placement);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    return {placement.rcNormalPosition.left + monitor.rcWork.left - monitor.rcMonitor.left,
            placement.rcNormalPosition.top + monitor.rcWork.top - monitor.rcMonitor.top};
}

handlers::Remembered TForm1::remembered() const {
    const POINT where = position();
    return {where.x, where.y, text::utf8(text::of(control(layout::kritic))),
            text::utf8(text::of(control(layout::delka)))};
}

void TForm1::FormClose() {
    form_.closeRequested(remembered());
}

void TForm1::zmena() {
    const bool usable = form_.zmena(text::utf8(text::of(control(layout::kritic))),
                                    text::utf8(text::of(control(layout::delka))), separator_);
    EnableWindow(control(layout::VypBut), usable);
}

void TForm1::Vypocist() {
    const auto textOf = [this](Control which) { return text::utf8(text::of(control(which))); };
    const std::string points =
        form_.Vypocist(textOf(layout::delka), textOf(layout::kritic), textOf(layout::prvni),
                       textOf(layout::druha), textOf(layout::treti), separator_);
    SetWindowTextW(control(layout::body), text::wide(points).c_str());
}

bool TForm1::anyListOpen() const {
    for (const Control list : {layout::kritic, layout::prvni, layout::druha, layout::treti}) {
        if (SendMessageW(control(list), CB_GETDROPPEDSTATE, 0, 0))
            return true;
    }
    return false;
}

bool TForm1::takesEnter(const MSG &message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN)
        return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd))
        return false;
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    if (held(VK_SHIFT) || held(VK_CONTROL) || held(VK_MENU) || anyListOpen())
        return false;
    HWND button = control(layout::VypBut);
    if (IsWindowEnabled(button))
        SendMessageW(window_, WM_COMMAND, MAKEWPARAM(layout::idOf(layout::VypBut), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    return true;
}

LRESULT CALLBACK TForm1::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

void TForm1::command(int id, int notification) {
    const auto isControl = [id](Control which) { return id == layout::idOf(which); };
    if (isControl(layout::delka) && notification == EN_CHANGE) {
        zmena();
    } else if (isControl(layout::kritic) && notification == CBN_EDITCHANGE) {
        if (!programText_)
            zmena();
    } else if (isControl(layout::kritic) && notification == CBN_SELCHANGE) {
        // The field shows the chosen item before the check runs on it.
        HWND box = control(layout::kritic);
        const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
        const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen), 0);
        if (chosen >= 0 && length >= 0) {
            std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
            SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(chosen),
                         reinterpret_cast<LPARAM>(item.data()));
            programText_ = true;
            SetWindowTextW(box, item.c_str());
            programText_ = false;
        }
        zmena();
    } else if ((isControl(layout::prvni) || isControl(layout::druha) || isControl(layout::treti)) &&
               notification == CBN_SELCHANGE) {
        zmena();
    } else if (isControl(layout::VypBut) && notification == BN_CLICKED) {
        runHandler(window_, [this] { Vypocist(); });
    }
}

LRESULT TForm1::colour(UINT message, HDC dc, HWND child) {
    const auto systemColour = [dc](int which) {
        SetBkColor(dc, GetSysColor(which));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(which));
    };
    if (child == control(layout::body))
        return systemColour(COLOR_3DLIGHT);
    if (message == WM_CTLCOLORSTATIC) {
        SetBkColor(dc, backgroundColour);
        SetTextColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(background_);
    }
    if (message == WM_CTLCOLORLISTBOX || GetParent(child) == control(layout::kritic))
        return systemColour(COLOR_BTNHIGHLIGHT);
    return DefWindowProcW(window_, message, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(child));
}

void TForm1::rememberFocus() {
    HWND focused = GetFocus();
    if (focused && IsChild(window_, focused))
        focused_ = focused;
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // The control that takes the focus is remembered, to be given back on activation (a
        // minimised window has lost its focus before it hears that it is inactive).
        if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == CBN_SETFOCUS)
            rememberFocus();
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return colour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MEASUREITEM: {
        // The list rows of the K-point box and of the marks lists, whose rows the window draws so
        // that they have their heights whatever the font; setListHeights sets the fields.
        auto *item = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        const bool kpoint = item->CtlID == static_cast<UINT>(layout::idOf(layout::kritic));
        const int field = kpoint ? 21 : 22;
        const int row = kpoint ? layout::kpointRowHeight : layout::marksRowHeight;
        item->itemHeight = static_cast<UINT>(item->itemID == static_cast<UINT>(-1)
                                                 ? layout::scaled(field, dpi_) - fieldBorders
                                                 : layout::scaled(row, dpi_));
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlID == static_cast<UINT>(layout::idOf(layout::VypBut)))
            button_.draw(item, font_.regular(), dpi_);
        else
            drawListRow(item, GetSysColorBrush(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT),
                        dpi_);
        return TRUE;
    }
    case WM_DPICHANGED: {
        applyDpi(HIWORD(wParam));
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (lParam && std::wcscmp(reinterpret_cast<const wchar_t *>(lParam), L"intl") == 0)
            applySeparator();
        break;
    case WM_ACTIVATE:
        // A main window that is not a dialog keeps its focused control itself: remembered when
        // another window is activated, given back when this one is.
        if (LOWORD(wParam) == WA_INACTIVE)
            rememberFocus();
        break; // the system then gives the focus to the window, and WM_SETFOCUS passes it on
    case WM_SETFOCUS:
        SetFocus(focused_ && IsChild(window_, focused_) ? focused_ : control(layout::delka));
        return 0;
    case WM_CLOSE:
        // The first refused save keeps the window open; a close after that ends it all the same.
        if (runHandler(window_, [this] { FormClose(); }))
            DestroyWindow(window_);
        return 0;
    case WM_ENDSESSION:
        // Logging off or shutting down: saved as a close would, with no box that nobody answers.
        if (wParam)
            form_.saveAtSessionEnd(remembered());
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

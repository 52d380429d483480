#include "win32/Unit1.h"

#include "win32/accessibility.h"
#include "win32/decimal_separator.h"
#include "win32/dpi.h"
#include "win32/list_row.h"
#include "win32/resource_ids.h"
#include "win32/text.h"
#include "win32/typing.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

using namespace layout;

constexpr const wchar_t *windowClass = L"TForm1";
constexpr COLORREF backgroundColour = RGB(background.red, background.green, background.blue);
// The frame does not clip its children, as a dialog's does not: showing the window then erases
// the client area once, rather than each of the fourteen controls on its own before it paints.
constexpr DWORD frameStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// The selection field's height beyond its row: the field's borders.
constexpr int fieldBorders = 6;

// The desktop's colour of that name, as Windows numbers it.
int systemColourOf(Fill fill) {
    switch (fill) {
    case Fill::buttonHighlight:
        return COLOR_BTNHIGHLIGHT;
    case Fill::threeDLight:
        return COLOR_3DLIGHT;
    case Fill::buttonFace:
        return COLOR_BTNFACE;
    case Fill::window:
    case Fill::background:
        break;
    }
    return COLOR_WINDOW;
}

HICON loadIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_FELVORA), IMAGE_ICON, size, size, 0));
}

void registerClass(HINSTANCE instance, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = procedure;
    windowClassInfo.hInstance = instance;
    windowClassInfo.hIcon = loadIcon(instance, GetSystemMetrics(SM_CXICON));
    windowClassInfo.hIconSm = loadIcon(instance, GetSystemMetrics(SM_CXSMICON));
    windowClassInfo.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClassInfo.hbrBackground = background;
    windowClassInfo.lpszClassName = windowClass;
    RegisterClassExW(&windowClassInfo);
}

int heightOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return static_cast<int>(place.bottom - place.top);
}

} // namespace

TForm1::TForm1(HINSTANCE instance)
    : form::Form(static_cast<View &>(*this)), instance_(instance), button_(instance),
      background_(CreateSolidBrush(backgroundColour)) {
    registerClass(instance, &TForm1::procedure, background_);
    // The settings are loaded first, so that the window is made at once where it belongs, in its
    // size for the screen's dpi, and its controls at their places.
    const form::Remembered &loaded = loadSettings();
    dpi_ = dpi::screen().system();
    const SIZE outer = outerSize(dpi_);
    CreateWindowExW(0, windowClass, text::wide::fromUtf8(title).c_str(), frameStyle, loaded.left, loaded.top,
                    outer.cx, outer.cy, nullptr, nullptr, instance, this);
    // The monitor the window stands on may have a dpi of its own.
    const UINT monitorDpi = dpi::screen().window(window_);
    const bool otherDpi = monitorDpi != dpi_;
    dpi_ = monitorDpi;
    font_.make(dpi_);
    createControls();
    // Of the lists only the first mark is seen before a list is opened: the closed marks lists
    // show it. The other rows and the open lists' heights follow once the window is painted
    // (show).
    separator_ = decimalSeparator();
    fillMarksLists(1);
    // At the system's dpi the class's icons are the right size already.
    if (otherDpi)
        applyDpi(dpi_);
    else
        applyFonts();
    FormCreate();
}

void TForm1::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    completeLists();
    SetFocus(control(delka));
}

void TForm1::createControls() {
    HDC measuring = CreateCompatibleDC(nullptr);
    for (const ControlLayout &made : controls) {
        const Win32Control kind = win32ControlOf(made.kind);
        captions_[made.control] = text::wide::fromUtf8(made.caption);
        const RECT place = placeOf(made, measuring);
        controls_[made.control] = CreateWindowExW(
            kind.extendedStyle, kind.windowClass, captions_[made.control].c_str(), kind.style,
            place.left, place.top, place.right - place.left, place.bottom - place.top, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(made.control))), instance_, nullptr);
        if (*made.spokenName) {
            spokenNames_[made.control] = text::wide::fromUtf8(made.spokenName);
            nameForScreenReaders(controls_[made.control], spokenNames_[made.control].c_str());
        }
    }
    DeleteDC(measuring);
    typing::shape(control(delka), typingLimit(Kind::lengthBox));
    COMBOBOXINFO kpointBox{};
    kpointBox.cbSize = sizeof kpointBox;
    GetComboBoxInfo(control(kritic), &kpointBox);
    typing::shape(kpointBox.hwndItem, typingLimit(Kind::kpointBox));
}

RECT TForm1::placeOf(const ControlLayout &placed, HDC measuring) const {
    const Place &place = placed.place;
    int width = scaled(place.width, dpi_);
    if (placed.kind == Kind::label || placed.kind == Kind::creditLine) {
        // A label is as wide as its caption at least, whatever font the system gave.
        const HGDIOBJ old = SelectObject(
            measuring, placed.kind == Kind::creditLine ? font_.bold() : font_.regular());
        const std::wstring &caption = captions_[placed.control];
        SIZE extent{};
        GetTextExtentPoint32W(measuring, caption.c_str(), static_cast<int>(caption.size()),
                              &extent);
        SelectObject(measuring, old);
        width = std::max<int>(width, extent.cx);
    }
    const int left = scaled(place.left, dpi_);
    // No control passes the client area's right edge.
    width = std::min(width, scaled(clientWidth, dpi_) - left);
    const int top = scaled(place.top, dpi_);
    return {left, top, left + width, top + scaled(place.height, dpi_)};
}

SIZE TForm1::outerSize(UINT dpi) {
    RECT outer{0, 0, scaled(clientWidth, dpi), scaled(clientHeight, dpi)};
    dpi::screen().adjustWindowRect(outer, frameStyle, 0, dpi);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void TForm1::applyDpi(UINT dpi) {
    dpi_ = dpi;
    font_.make(dpi);
    HDC measuring = CreateCompatibleDC(nullptr);
    for (const ControlLayout &placed : controls) {
        const RECT place = placeOf(placed, measuring);
        SetWindowPos(control(placed.control), nullptr, place.left, place.top,
                     place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    DeleteDC(measuring);
    applyFonts();
    applyIcons();
    const SIZE outer = outerSize(dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::applyFonts() {
    for (const ControlLayout &placed : controls) {
        // The marks lists' rows and field are drawn by the window in its font (drawListRow); a
        // font given to the box would only make it lay itself out again.
        if (placed.kind == Kind::marksList)
            continue;
        HFONT font = placed.kind == Kind::creditLine ? font_.bold() : font_.regular();
        SendMessageW(control(placed.control), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    for (const Control list : dropDownLists)
        setFieldHeight(list);
}

void TForm1::applyIcons() {
    // The icons at the monitor's dpi: the caption's and the taskbar's.
    for (const auto &[which, metric] :
         {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
        HICON icon = loadIcon(instance_, dpi::screen().systemMetric(metric, dpi_));
        if (HICON old = reinterpret_cast<HICON>(SendMessageW(
                window_, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon))))
            DestroyIcon(old);
    }
}

void TForm1::setFieldHeight(Control list) {
    HWND box = control(list);
    const int field = scaled(controls[list].place.height, dpi_);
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

void TForm1::setOpenListHeight(Control list) {
    HWND box = control(list);
    const ControlLayout &placed = controls[list];
    const int field = scaled(placed.place.height, dpi_);
    const int row = scaled(rowHeight(placed.kind), dpi_);
    // The height of a drop-down combo box is its field and its open list: 8 rows. The field
    // keeps its height and nothing shown moves, so nothing is drawn again.
    SetWindowPos(box, nullptr, 0, 0, scaled(placed.place.width, dpi_), field + rowsShown * row + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    SendMessageW(box, CB_SETITEMHEIGHT, 0, row);
    // The list itself too: Wine's editable combo box does not pass the rows' height on.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(box, &parts) && parts.hwndList)
        SendMessageW(parts.hwndList, LB_SETITEMHEIGHT, 0, row);
    SendMessageW(box, CB_SETMINVISIBLE, rowsShown, 0);
}

void TForm1::completeLists() {
    for (const Control list : dropDownLists)
        setOpenListHeight(list);
    HWND kpointBox = control(kritic);
    for (const char *kpoint : kpoints)
        SendMessageW(kpointBox, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(text::wide::fromUtf8(kpoint).c_str()));
    // The list's choice follows the K-point shown, as if the list had been there from the start.
    showText(kritic, textOf(kritic));
    fillMarksLists(marks(separator_).size());
}

void TForm1::applySeparator() {
    separator_ = decimalSeparator();
    fillMarksLists(marks(separator_).size());
}

void TForm1::fillMarksLists(std::size_t count) {
    std::vector<std::wstring> items;
    for (const std::string &mark : marks(separator_)) {
        if (items.size() == count)
            break;
        items.push_back(text::wide::fromUtf8(mark));
    }
    for (const Control list : marksLists) {
        HWND box = control(list);
        // The closed list is filled as a whole, its scroll bar set once at the end.
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        HWND rows = GetComboBoxInfo(box, &parts) ? parts.hwndList : nullptr;
        if (rows)
            SendMessageW(rows, WM_SETREDRAW, FALSE, 0);
        const LRESULT chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
        SendMessageW(box, CB_RESETCONTENT, 0, 0);
        for (const std::wstring &item : items)
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        if (rows)
            SendMessageW(rows, WM_SETREDRAW, TRUE, 0);
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    }
}

std::string TForm1::textOf(Control which) const {
    return text::wide::toUtf8(windowText(control(which)));
}

void TForm1::showText(Control which, std::string_view shown) {
    const std::wstring wide = text::wide::fromUtf8(shown);
    HWND target = control(which);
    const Kind kind = controls[which].kind;
    if (kind == Kind::kpointBox || kind == Kind::marksList) {
        // The list's own choice follows the item, so that the arrow keys go on from there.
        const LRESULT item = SendMessageW(target, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(wide.c_str()));
        programText_ = true;
        SendMessageW(target, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        if (kind == Kind::kpointBox)
            SetWindowTextW(target, wide.c_str());
        programText_ = false;
        return;
    }
    SetWindowTextW(target, wide.c_str());
}

void TForm1::selectWhole(Control which) {
    SendMessageW(control(which), EM_SETSEL, 0, -1);
}

void TForm1::enableControl(Control which, bool enabled) {
    EnableWindow(control(which), enabled);
}

bool TForm1::controlEnabled(Control which) const {
    return IsWindowEnabled(control(which));
}

bool TForm1::listOpen() const {
    for (const Control list : dropDownLists) {
        if (SendMessageW(control(list), CB_GETDROPPEDSTATE, 0, 0))
            return true;
    }
    return false;
}

void TForm1::showFailure(std::string_view message) {
    MessageBoxW(window_, text::wide::fromUtf8(message).c_str(), text::wide::fromUtf8(title).c_str(),
                MB_ICONERROR | MB_OK);
}

void TForm1::printLine(std::string_view line) {
    std::fprintf(stderr, "felvora: %.*s\n", static_cast<int>(line.size()), line.data());
}

form::Position TForm1::windowPosition() const {
    const POINT where = position();
    return {where.x, where.y};
}

void TForm1::placeWindow(form::Position where) {
    SetWindowPos(window_, nullptr, where.left, where.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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

bool TForm1::takesEnter(const MSG &message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN)
        return false;
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd))
        return false;
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return enterPressed(held(VK_SHIFT) || held(VK_CONTROL) || held(VK_MENU));
}

LRESULT CALLBACK TForm1::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The window's first message: from here on every message reaches the form's window.
        auto *form =
            static_cast<TForm1 *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

void TForm1::command(int id, int notification) {
    const auto isControl = [id](Control which) { return id == idOf(which); };
    if (isControl(delka) && notification == EN_CHANGE) {
        zmena();
    } else if (isControl(kritic) && notification == CBN_EDITCHANGE) {
        if (!programText_)
            zmena();
    } else if (isControl(kritic) && notification == CBN_SELCHANGE) {
        if (programText_)
            return;
        // The field shows the chosen item before the check runs on it.
        HWND box = control(kritic);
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
    } else if ((isControl(prvni) || isControl(druha) || isControl(treti)) &&
               notification == CBN_SELCHANGE) {
        if (!programText_)
            zmena();
    } else if (isControl(VypBut) && notification == BN_CLICKED) {
        calculate();
    }
}

LRESULT TForm1::colour(UINT message, HDC dc, HWND child) {
    // What the asking control is filled with; a combo box's edit field asks for its box. The
    // drop-down lists stand outside the window and are all the lists' colour.
    Fill filled = message == WM_CTLCOLORLISTBOX ? fillOf(Kind::marksList) : Fill::window;
    const HWND parent = GetParent(child);
    for (const ControlLayout &placed : controls) {
        if (child == control(placed.control) || parent == control(placed.control))
            filled = fillOf(placed.kind);
    }
    if (filled == Fill::background) {
        SetBkColor(dc, backgroundColour);
        SetTextColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(background_);
    }
    if (filled == Fill::window)
        return DefWindowProcW(window_, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(child));
    const int system = systemColourOf(filled);
    SetBkColor(dc, GetSysColor(system));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(system));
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
        // that they have their heights whatever the font; setFieldHeight sets the fields.
        auto *item = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        const ControlLayout &list =
            item->CtlID == static_cast<UINT>(idOf(kritic)) ? controls[kritic] : controls[prvni];
        item->itemHeight = static_cast<UINT>(item->itemID == static_cast<UINT>(-1)
                                                 ? scaled(list.place.height, dpi_) - fieldBorders
                                                 : scaled(rowHeight(list.kind), dpi_));
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        const int lists = systemColourOf(fillOf(Kind::marksList));
        if (item.CtlID == static_cast<UINT>(idOf(VypBut)))
            button_.draw(item, font_.regular(), dpi_);
        else
            drawListRow(item, font_.regular(), GetSysColorBrush(lists), GetSysColor(lists), dpi_);
        return TRUE;
    }
    case WM_DPICHANGED: {
        applyDpi(HIWORD(wParam));
        // At start the open lists get their heights once the window is painted (completeLists).
        for (const Control list : dropDownLists)
            setOpenListHeight(list);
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
        if (closeRequested())
            DestroyWindow(window_);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // the values are saved when the session ends
    case WM_ENDSESSION:
        // Logging off or shutting down: saved as a close would, with no box that nobody answers,
        // and the program ends.
        if (wParam) {
            sessionEnding();
            DestroyWindow(window_);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(exitStatus());
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

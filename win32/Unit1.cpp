#include "win32/Unit1.h"

#include "text/wide.h"
#include "win32/decimal_separator.h"
#include "win32/dpi.h"
#include "win32/error_box.h"
#include "win32/frame.h"
#include "win32/lists.h"
#include "win32/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

using namespace form::layout;
namespace lists = win32::lists;

TForm1::TForm1(HINSTANCE instance)
    : form::Form(settingsFile), instance_(instance), button_(instance) {
    win32::frame::registerClass(instance, &TForm1::procedure, colours_.background());
    // The settings are loaded first, so that the window is made at once where it belongs, in its
    // size for the screen's dpi, and its controls at their places.
    const settings::Remembered &loaded = loadSettings();
    dpi_ = win32::dpi::screen().system();
    const SIZE outer = win32::frame::outerSize(dpi_);
    CreateWindowExW(0, win32::frame::windowClass, text::wide::fromUtf8(title).c_str(),
                    win32::frame::style, loaded.left, loaded.top, outer.cx, outer.cy, nullptr,
                    nullptr, instance, this);
    // The monitor the window stands on may have a dpi of its own.
    const UINT monitorDpi = win32::dpi::screen().window(window_);
    const bool otherDpi = monitorDpi != dpi_;
    dpi_ = monitorDpi;
    font_.make(dpi_);
    controls_.make(window_, instance, font_, dpi_);
    // At the system's dpi the class's icons are the right size already.
    if (otherDpi)
        applyDpi(dpi_);
    else
        applyFonts();
    // The view is whole: the form fills it.
    FormCreate(*this);
    formCreated_ = true;
}

void TForm1::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    completeLists();
    SetFocus(control(delka));
}

void TForm1::applyDpi(UINT dpi) {
    dpi_ = dpi;
    font_.make(dpi);
    controls_.place(font_, dpi);
    applyFonts();
    win32::frame::applyIcons(window_, instance_, dpi);
    const SIZE outer = win32::frame::outerSize(dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::applyFonts() {
    controls_.applyFont(font_);
    for (const Control list : dropDownLists)
        lists::setFieldHeight(control(list), controls[list], dpi_);
}

void TForm1::completeLists() {
    // The K-point list, whose items the form has for the choice but gives no view.
    for (const std::string &kpoint : itemsOf(kritic))
        items_[kritic].push_back(text::wide::fromUtf8(kpoint));
    for (const Control list : dropDownLists) {
        HWND box = control(list);
        lists::setOpenHeight(box, controls[list], dpi_);
        const std::span<const std::wstring> items = items_[list];
        const auto rows = std::clamp<LRESULT>(SendMessageW(box, CB_GETCOUNT, 0, 0), 0,
                                              static_cast<LRESULT>(items.size()));
        programText_[list] = true;
        lists::addRows(box, items.subspan(static_cast<std::size_t>(rows)));
        programText_[list] = false;
    }
    listsComplete_ = true;
    // The list's choice follows the K-point shown, as if the list had been there from the start.
    showText(kritic, textOf(kritic));
}

// ---- The form's view ----

std::string TForm1::textOf(Control which) const {
    return text::wide::toUtf8(win32::windowText(control(which)));
}

void TForm1::showText(Control which, std::string_view shown) {
    const std::wstring wide = text::wide::fromUtf8(shown);
    HWND target = control(which);
    const Kind kind = controls[which].kind;
    programText_[which] = true;
    if (kind == Kind::kpointBox || kind == Kind::marksList) {
        // The list's own choice follows the item, so that the arrow keys go on from there.
        const LRESULT item = SendMessageW(target, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(wide.c_str()));
        SendMessageW(target, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
    if (kind != Kind::marksList) // a list that is not editable shows its choice
        SetWindowTextW(target, wide.c_str());
    programText_[which] = false;
}

void TForm1::fillList(Control list, const std::vector<std::string> &items) {
    std::vector<std::wstring> &rows = items_[list];
    rows.clear();
    for (const std::string &item : items)
        rows.push_back(text::wide::fromUtf8(item));
    // Before the window's first paint only the closed list's field is seen: the first row
    // (completeLists adds the rest).
    const std::size_t shown = listsComplete_ ? rows.size() : std::min<std::size_t>(rows.size(), 1);
    programText_[list] = true;
    lists::setRows(control(list), std::span<const std::wstring>(rows).first(shown));
    programText_[list] = false;
}

void TForm1::selectWhole(Control which) {
    if (controls[which].kind == Kind::kpointBox)
        SendMessageW(control(which), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    else
        SendMessageW(control(which), EM_SETSEL, 0, -1);
}

void TForm1::enableControl(Control which, bool enabled) {
    EnableWindow(control(which), enabled);
}

bool TForm1::controlEnabled(Control which) const {
    return IsWindowEnabled(control(which));
}

bool TForm1::listOpen() const {
    return std::any_of(dropDownLists.begin(), dropDownLists.end(),
                       [this](Control list) { return lists::isOpen(control(list)); });
}

void TForm1::showFailure(std::string_view message) {
    win32::showError(window_, message);
}

void TForm1::printLine(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::string TForm1::separator() const {
    return win32::decimalSeparator();
}

form::Position TForm1::windowPosition() const {
    const POINT where = position();
    return {where.x, where.y};
}

void TForm1::placeWindow(form::Position where) {
    // The window is made at the loaded place: it moves only from anywhere else.
    RECT frame{};
    GetWindowRect(window_, &frame);
    if (frame.left != where.left || frame.top != where.top)
        SetWindowPos(window_, nullptr, where.left, where.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<form::Area> TForm1::screens() const {
    std::vector<form::Area> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, RECT *, LPARAM found) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info)) {
                const RECT &work = info.rcWork;
                reinterpret_cast<std::vector<form::Area> *>(found)->push_back(
                    {work.left, work.top, work.right - work.left, work.bottom - work.top});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

form::Frame TForm1::frame() const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    // The title bar and the frame's top border: from the frame's top to the client area's.
    POINT client{0, 0};
    ClientToScreen(window_, &client);
    return {outer.right - outer.left, outer.bottom - outer.top,
            static_cast<int>(client.y - outer.top)};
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

// ---- The window's messages as the form's events ----

bool TForm1::takesKey(const MSG &message) {
    if (!formCreated_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN)
        return enter(held(VK_SHIFT) || held(VK_CONTROL) || held(VK_MENU));
    if (message.message == WM_KEYDOWN && message.wParam == VK_DECIMAL) {
        // In place of the character that the layout gives the key (TranslateMessage is not
        // called for it), at once, before whatever was typed after it.
        for (const wchar_t c : text::wide::fromUtf8(form::Form::separator()))
            if (!typedInMarksList(message.hwnd, c, message.time))
                SendMessageW(message.hwnd, WM_CHAR, c, message.lParam);
        return true;
    }
    return message.message == WM_CHAR &&
           typedInMarksList(message.hwnd, static_cast<wchar_t>(message.wParam), message.time);
}

bool TForm1::typedInMarksList(HWND target, wchar_t typed, DWORD time) {
    // A character typed into a marks list, open or closed, chooses the row the form means: the
    // list's own search would choose by the first letters alone. Space is the list's.
    const Control list = controls_.which(target);
    if (list == controlCount || controls[list].kind != Kind::marksList || typed <= L' ' ||
        typed == 0x7F)
        return false;
    typedInList(list, text::wide::toUtf8(std::wstring_view(&typed, 1)), time);
    return true;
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

void TForm1::command(Control which, int notification) {
    if (programText_[which])
        return;
    switch (controls[which].kind) {
    case Kind::lengthBox:
    case Kind::pointsBox:
        if (notification == EN_CHANGE)
            edited(which);
        break;
    case Kind::kpointBox:
    case Kind::marksList:
        if (notification == CBN_EDITCHANGE)
            edited(which);
        else if (notification == CBN_SELCHANGE)
            chosen(which, static_cast<int>(SendMessageW(control(which), CB_GETCURSEL, 0, 0)));
        break;
    case Kind::button:
        if (notification == BN_CLICKED)
            pressed(which);
        break;
    case Kind::label:
    case Kind::creditLine:
        break;
    }
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int notification = HIWORD(wParam);
        // The control that takes the focus is remembered, to be given back on activation.
        if (notification == EN_SETFOCUS || notification == CBN_SETFOCUS)
            focus_.remember(window_);
        // A control's notification; not the dialog manager's IDOK or IDCANCEL.
        const Control which = win32::controlOfId(LOWORD(wParam));
        if (formCreated_ && lParam && which != controlCount)
            command(which, notification);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        const auto child = reinterpret_cast<HWND>(lParam);
        if (const LRESULT brush = colours_.of(message, dc, controls_.which(child)))
            return brush;
        break; // the system's colours
    }
    case WM_MEASUREITEM: {
        // The rows of the K-point box and of the marks lists, which the window draws so that they
        // have their heights whatever the font; lists::setFieldHeight sets the fields.
        auto &item = *reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
        const Control list = win32::controlOfId(static_cast<int>(item.CtlID));
        lists::measure(item, controls[list == controlCount ? prvni : list], dpi_);
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        const Control drawn = win32::controlOfId(static_cast<int>(item.CtlID));
        if (drawn != controlCount && controls[drawn].kind == Kind::button)
            button_.draw(item, font_.regular(), dpi_);
        else
            lists::drawRow(item, font_.regular(), dpi_);
        return TRUE;
    }
    case WM_DPICHANGED: {
        applyDpi(HIWORD(wParam));
        // At start the open lists get their heights once the window is painted (completeLists).
        for (const Control list : dropDownLists)
            lists::setOpenHeight(control(list), controls[list], dpi_);
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (formCreated_ && lParam &&
            std::wcscmp(reinterpret_cast<const wchar_t *>(lParam), L"intl") == 0)
            regionalSettingsChanged();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            focus_.remember(window_);
        break; // the system then gives the focus to the window, and WM_SETFOCUS passes it on
    case WM_SETFOCUS:
        focus_.giveBack(window_, control(delka));
        return 0;
    case WM_CLOSE:
        // The first refused save keeps the window open; a close after that ends it all the same.
        if (!formCreated_ || closeAsked())
            DestroyWindow(window_);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE; // the values are saved when the session ends
    case WM_ENDSESSION:
        // Logging off or shutting down: saved as a close would, with no box that nobody answers,
        // and the program ends.
        if (wParam) {
            if (formCreated_)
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

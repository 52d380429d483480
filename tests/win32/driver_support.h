#pragma once

// What the window tests need to drive felvora.exe from outside, through window messages: waiting
// for the program, finding its windows, reading their texts and typing into them.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "tests/file_bytes.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace driver {

inline std::string utf8(const std::wstring &wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

inline std::wstring wide(const std::string &utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, result.data(), length);
    return result;
}

// Waits until the condition holds, at most the given time; tells whether it held.
inline bool waitFor(const std::function<bool()> &condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

inline std::wstring textOf(HWND window) {
    // The messages read another process's window; GetWindowText would not.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

inline std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The item of a combo box's list.
inline std::wstring itemOf(HWND box, int index) {
    const auto length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return L"<none>";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The child windows in z-order.
inline std::vector<HWND> childrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The process's top-level windows of the given class: the visible ones, or all of them.
inline std::vector<HWND> windowsOf(DWORD process, const wchar_t *windowClass,
                                   bool visibleOnly = true) {
    struct Search {
        DWORD process;
        const wchar_t *windowClass;
        bool visibleOnly;
        std::vector<HWND> found;
    } search{process, windowClass, visibleOnly, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto &s = *reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.process && (!s.visibleOnly || IsWindowVisible(window)) &&
                classOf(window) == s.windowClass)
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A window's place in its parent's client area (or on the screen for a top-level window).
inline RECT placeOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    if (HWND parent = GetParent(window))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&place), 2);
    return place;
}

// Posted messages to a window are taken in order: once a marker posted after them has been
// handled, so have they. The marker is an edit's right margin, a new width of a few pixels each
// time, which nothing else changes.
inline bool handledUpTo(HWND edit) {
    static int marker = 0;
    marker = marker % 6 + 1;
    const int width = 10 + marker; // wider than the margin an edit starts with
    PostMessageW(edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
    return waitFor([&] { return HIWORD(SendMessageW(edit, EM_GETMARGINS, 0, 0)) == width; });
}

// Types the text as the keyboard would, one posted WM_CHAR each, after selecting the whole text
// so that the typing replaces it (nothing typed: Backspace deletes it), and waits until all are
// taken.
inline bool type(HWND edit, const std::wstring &typed) {
    PostMessageW(edit, EM_SETSEL, 0, -1);
    if (typed.empty())
        PostMessageW(edit, WM_CHAR, VK_BACK, 1);
    for (const wchar_t c : typed)
        PostMessageW(edit, WM_CHAR, c, 1);
    return handledUpTo(edit);
}

// Reads a whole file's bytes.
using test_files::bytesOf;

inline bool writeBytes(const std::wstring &path, const std::string &bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

using test_files::visible;

} // namespace driver

#pragma once

// What the installer test's Win32 drivers share: reading a Start-menu shortcut as the shell does,
// starting a program, finding Felvora's window and printing a window's texts in UTF-8.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <objbase.h> // after windows.h, which they need
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace driver {

struct Command {
    std::wstring program;
    std::wstring arguments;
};

// The program and the arguments that a shortcut (.lnk) starts, read as the shell reads them.
inline bool resolveShortcut(const wchar_t *shortcut, Command &command) {
    IShellLinkW *link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void **>(&link))))
        return false;
    IPersistFile *file = nullptr;
    wchar_t program[MAX_PATH] = {}, arguments[1024] = {};
    const bool read =
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file))) &&
        SUCCEEDED(file->Load(shortcut, STGM_READ)) &&
        SUCCEEDED(link->GetPath(program, MAX_PATH, nullptr, 0)) &&
        SUCCEEDED(link->GetArguments(arguments, 1024));
    if (file)
        file->Release();
    link->Release();
    command = {program, arguments};
    return read;
}

// The command that argv[first] and the arguments after it name: a program, or a shortcut whose
// own arguments come before the others.
inline bool commandOf(int argc, wchar_t **argv, int first, Command &command) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    command = {argv[first], L""};
    if (std::wstring_view(argv[first]).ends_with(L".lnk") && !resolveShortcut(argv[first], command))
        return false;
    for (int i = first + 1; i < argc; ++i)
        command.arguments += L" " + std::wstring(argv[i]);
    return true;
}

inline bool start(const Command &command, PROCESS_INFORMATION &process, DWORD flags = 0) {
    std::wstring commandLine = L"\"" + command.program + L"\" " + command.arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return ::CreateProcessW(command.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                            flags, nullptr, nullptr, &startup, &process);
}

// The first visible top-level window of the process without an owner, waiting for it up to
// 20 s; null if the process ends first or none appears.
inline HWND windowOf(const PROCESS_INFORMATION &process) {
    struct Search {
        DWORD process;
        HWND found;
    } search{process.dwProcessId, nullptr};
    for (int waited = 0; waited < 20000 && !search.found; waited += 50) {
        if (::WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
            return nullptr;
        ::EnumWindows(
            [](HWND window, LPARAM context) -> BOOL {
                auto *s = reinterpret_cast<Search *>(context);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                if (owner != s->process || !::IsWindowVisible(window) ||
                    ::GetWindow(window, GW_OWNER))
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

// Felvora's main window, as its installer looks for it.
inline HWND felvoraWindow() {
    return ::FindWindowW(L"TForm1", L"Felvora");
}

inline std::wstring textOf(HWND window) {
    // The messages read another process's window; GetWindowText would not.
    const auto length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

inline void printUtf8(const char *label, const std::wstring &text) {
    const int size = static_cast<int>(text.size());
    std::string bytes(static_cast<std::size_t>(size) * 3, '\0');
    bytes.resize(static_cast<std::size_t>(::WideCharToMultiByte(
        CP_UTF8, 0, text.data(), size, bytes.data(), size * 3, nullptr, nullptr)));
    std::printf("%s: %s\n", label, bytes.c_str());
    std::fflush(stdout);
}

inline int fail(const char *reason) {
    std::printf("FAIL: %s\n", reason);
    return 1;
}

} // namespace driver

// Starts a program (or a Start-menu shortcut), waits until its top-level window is shown, closes
// it as a user would (WM_CLOSE) and checks that it ends with status 0 within the time given.
// Prints "PASS" and ends with status 0 only then; the reason otherwise.
//   start_and_close.exe <program or .lnk> [arguments]
#include <cstdio>
#include <string>
#include <string_view>
#include <windows.h>

#include <objbase.h> // after windows.h, which they need
#include <shlobj.h>

namespace {

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK visibleWindowOf(HWND window, LPARAM context) {
    auto *search = reinterpret_cast<Search *>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER))
        return TRUE;
    search->found = window;
    return FALSE;
}

int fail(const char *reason) {
    std::printf("FAIL: %s\n", reason);
    return 1;
}

struct Command {
    std::wstring program;
    std::wstring arguments;
};

// The program and the arguments that a shortcut (.lnk) starts, read as the shell reads them.
bool resolveShortcut(const wchar_t *shortcut, Command &command) {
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

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc < 2)
        return fail("usage: start_and_close.exe <program or .lnk> [arguments]");
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Command command{argv[1], L""};
    const std::wstring_view given = argv[1];
    if (given.ends_with(L".lnk") && !resolveShortcut(argv[1], command))
        return fail("the shortcut cannot be read");
    for (int i = 2; i < argc; ++i)
        command.arguments += L" " + std::wstring(argv[i]);
    std::printf("starting \"%ls\" %ls\n", command.program.c_str(), command.arguments.c_str());
    std::wstring commandLine = L"\"" + command.program + L"\" " + command.arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(command.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, nullptr, &startup, &process))
        return fail("the program did not start");
    ::CloseHandle(process.hThread);
    const HANDLE started = process.hProcess;
    Search search{process.dwProcessId, nullptr};
    for (int waited = 0; waited < 20000 && !search.found; waited += 50) {
        if (::WaitForSingleObject(started, 50) == WAIT_OBJECT_0)
            return fail("the program ended before it showed a window");
        ::EnumWindows(visibleWindowOf, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found)
        return fail("no window appeared within 20 s");
    wchar_t title[256] = {};
    ::GetWindowTextW(search.found, title, 256);
    ::PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(started, 20000) != WAIT_OBJECT_0)
        return fail("the program did not end within 20 s of WM_CLOSE");
    DWORD status = 1;
    ::GetExitCodeProcess(started, &status);
    if (status != 0)
        return fail("the program ended with a status other than 0");
    std::printf("PASS: the window \"%ls\" appeared and the program ended cleanly\n", title);
    return 0;
}

// Felvora running while it is installed over or uninstalled:
//   running.exe start <program or .lnk> <length>
//       starts the program, types the length into its length box and leaves it running;
//       prints "running" then.
//   running.exe gone
//       prints "gone" when no Felvora window is left within 20 s.
//   running.exe hold <program> <stop file>
//       starts the program suspended, so that it holds its file without a window to close,
//       prints "holding", and ends it when the stop file appears (120 s at most).
//   running.exe status <command line>
//       runs the command line exactly as given (an uninstaller's "_?=C:\Program Files\Felvora"
//       must reach it unquoted), waits for it and prints "status N".
//   running.exe end
//       ends the Felvora that a test has left running, whatever it shows (TerminateProcess).
#include "tests/installer/driver.h"

#include "win32/controls.h"

namespace {

int start(int argc, wchar_t **argv) {
    driver::Command command;
    if (argc < 4 || !driver::commandOf(argc - 1, argv, 2, command))
        return driver::fail("usage: running.exe start <program or .lnk> <length>");
    PROCESS_INFORMATION process{};
    if (!driver::start(command, process))
        return driver::fail("the program did not start");
    HWND window = driver::windowOf(process);
    HWND length = window ? ::GetDlgItem(window, win32::idOf(form::layout::delka)) : nullptr;
    if (!length)
        return driver::fail("no window with a length box appeared within 20 s");
    ::SendMessageW(length, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[argc - 1]));
    if (driver::textOf(length) != argv[argc - 1])
        return driver::fail("the length was not taken");
    std::printf("running\n");
    return 0;
}

int gone() {
    for (int waited = 0; waited < 20000; waited += 50) {
        if (!driver::felvoraWindow()) {
            std::printf("gone\n");
            return 0;
        }
        ::Sleep(50);
    }
    return driver::fail("a Felvora window is still there");
}

int hold(const wchar_t *program, const wchar_t *stop) {
    PROCESS_INFORMATION process{};
    if (!driver::start({program, L""}, process, CREATE_SUSPENDED))
        return driver::fail("the program did not start");
    std::printf("holding\n");
    std::fflush(stdout);
    for (int waited = 0; waited < 120000; waited += 100) {
        if (::GetFileAttributesW(stop) != INVALID_FILE_ATTRIBUTES)
            break;
        ::Sleep(100);
    }
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 5000);
    std::printf("released\n");
    return 0;
}

int status(const wchar_t *commandLine) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return driver::fail("the command did not start");
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    std::printf("status %lu\n", code);
    return 0;
}

int end() {
    HWND window = driver::felvoraWindow();
    if (!window) {
        std::printf("none\n");
        return 0;
    }
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (!process)
        return driver::fail("the running Felvora cannot be reached");
    ::TerminateProcess(process, 0);
    ::WaitForSingleObject(process, 5000);
    ::CloseHandle(process);
    std::printf("ended\n");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    const std::wstring_view mode = argc > 1 ? argv[1] : L"";
    if (mode == L"start")
        return start(argc, argv);
    if (mode == L"gone")
        return gone();
    if (mode == L"hold" && argc == 4)
        return hold(argv[2], argv[3]);
    if (mode == L"status" && argc == 3)
        return status(argv[2]);
    if (mode == L"end")
        return end();
    return driver::fail("usage: running.exe start|gone|hold|status|end ...");
}

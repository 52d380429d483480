// Starts a program (or a Start-menu shortcut), waits until its top-level window is shown, closes
// it as a user would (WM_CLOSE) and checks that it ends with status 0 within the time given.
// Prints "PASS" and ends with status 0 only then; the reason otherwise.
//   start_and_close.exe <program or .lnk> [arguments]
#include "tests/installer/driver.h"

int wmain(int argc, wchar_t **argv) {
    if (argc < 2)
        return driver::fail("usage: start_and_close.exe <program or .lnk> [arguments]");
    driver::Command command;
    if (!driver::commandOf(argc, argv, 1, command))
        return driver::fail("the shortcut cannot be read");
    std::printf("starting \"%ls\" %ls\n", command.program.c_str(), command.arguments.c_str());
    PROCESS_INFORMATION process{};
    if (!driver::start(command, process))
        return driver::fail("the program did not start");
    ::CloseHandle(process.hThread);
    const HANDLE started = process.hProcess;
    HWND window = driver::windowOf(process);
    if (!window)
        return driver::fail("no window appeared within 20 s");
    wchar_t title[256] = {};
    ::GetWindowTextW(window, title, 256);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(started, 20000) != WAIT_OBJECT_0)
        return driver::fail("the program did not end within 20 s of WM_CLOSE");
    DWORD status = 1;
    ::GetExitCodeProcess(started, &status);
    if (status != 0)
        return driver::fail("the program ended with a status other than 0");
    std::printf("PASS: the window \"%ls\" appeared and the program ended cleanly\n", title);
    return 0;
}

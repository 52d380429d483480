// Starts a program (an installer), waits for its first window and prints that window's title
// and the texts of its controls in UTF-8 ("title: ...", "text: ..."), then ends the program.
// Prints "shown" once the window has been read; the reason otherwise.
//   first_page.exe <program> [arguments]
#include "tests/installer/driver.h"

#include <vector>

namespace {

// Every descendant's text: a page of an installer is a dialog inside the outer dialog.
void printTexts(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND> *>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children)
        if (::IsWindowVisible(child))
            if (const std::wstring text = driver::textOf(child); !text.empty())
                driver::printUtf8("text", text);
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc < 2)
        return driver::fail("usage: first_page.exe <program> [arguments]");
    driver::Command command;
    driver::commandOf(argc, argv, 1, command);
    PROCESS_INFORMATION process{};
    if (!driver::start(command, process))
        return driver::fail("the program did not start");
    ::CloseHandle(process.hThread);
    HWND window = driver::windowOf(process);
    if (!window)
        return driver::fail("no window appeared within 20 s");
    // The page's texts are set just after the window shows.
    ::Sleep(500);
    driver::printUtf8("title", driver::textOf(window));
    printTexts(window);
    std::printf("shown\n");
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 5000);
    ::CloseHandle(process.hProcess);
    return 0;
}

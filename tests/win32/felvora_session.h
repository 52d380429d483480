#pragma once

// The real felvora.exe as the window tests run it: the run's settings (which program, where, under
// which decimal separator and dpi), a folder of its own for each test, and the program started in
// it and driven through its window's messages until it ends.
#include "tests/win32/driver_support.h"

#include <tlhelp32.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace win32_test {

using namespace driver;

// What the test program was started with: felvora.exe, a folder for the tests' own folders, the
// decimal separator of the regional settings it runs under, the screen's dpi and a name for
// the run, which each case's name ends with ("cs_CZ_96dpi").
struct Run {
    std::wstring program;
    std::wstring folder;
    std::wstring separator;
    int dpi = 96;
    std::string name;
};

inline Run &run() {
    static Run settings;
    return settings;
}

// Takes the run from the arguments that are not GoogleTest's ("--gtest_..."):
//   FELVORA_EXE WORK_FOLDER SEPARATOR DPI NAME
// Tells whether they were all there.
inline bool takeRun(int argc, wchar_t **argv) {
    std::vector<std::wstring> given;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (!argument.starts_with(L"--gtest_"))
            given.push_back(argument);
    }
    if (given.size() != 5)
        return false;
    run() = {given[0], given[1], given[2], _wtoi(given[3].c_str()), utf8(given[4])};
    return run().dpi > 0;
}

// The case's name for GoogleTest: the run's name after the case's own.
inline std::string caseName(const std::string &name) {
    std::string shown;
    for (const char c : name + "_" + run().name)
        shown += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return shown;
}

inline int scaled(int pixels, int dpi) {
    return MulDiv(pixels, dpi, 96);
}

// The Windows-1250 bytes of the settings file as the program writes it.
inline std::string settingsFile(const std::string &left, const std::string &top,
                                const std::string &kpoint, const std::string &length) {
    return "[nastaven\xED]\r\nlev\xFD okraj okna=" + left + "\r\nhorn\xED okraj okna=" + top +
           "\r\nkritick\xFD bod=" + kpoint + "\r\nd\xE9lka=" + length + "\r\n";
}

// A fresh folder of its own under the run's folder, removed with whatever is in it.
class Folder {
public:
    Folder() {
        static int made = 0;
        path_ = run().folder + L"\\case" + std::to_wstring(++made);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~Folder() {
        std::error_code ignored;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    const std::wstring &path() const { return path_; }
    // The settings file the program keeps there.
    std::wstring file() const { return path_ + L"\\Felvora.ini"; }

private:
    std::wstring path_;
};

// The error box as it was shown.
struct Box {
    std::wstring caption;
    std::wstring message;
    int buttons = 0;
    bool icon = false;
};

// felvora.exe started in a folder; ended at the latest when this ends.
class Felvora {
public:
    static constexpr std::size_t controlCount = 14;
    static constexpr std::size_t lengthBox = 1; // delka, second in z-order

    // Its standard error goes into the file errors where one is named.
    explicit Felvora(const std::wstring &folder, const std::wstring &arguments = L"",
                     const std::wstring &errors = L"") {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE errorFile = INVALID_HANDLE_VALUE;
        if (!errors.empty()) {
            errorFile = CreateFileW(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, 0, nullptr);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdError = errorFile;
        }
        std::wstring commandLine = L"\"" + run().program + L"\"";
        if (!arguments.empty())
            commandLine += L" " + arguments;
        started_ = CreateProcessW(run().program.c_str(), commandLine.data(), nullptr, nullptr,
                                  errorFile != INVALID_HANDLE_VALUE, 0, nullptr, folder.c_str(),
                                  &startup, &process_);
        if (errorFile != INVALID_HANDLE_VALUE)
            CloseHandle(errorFile);
    }
    ~Felvora() {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0)
                TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }
    Felvora(const Felvora &) = delete;
    Felvora &operator=(const Felvora &) = delete;

    bool started() const { return started_ != FALSE; }
    DWORD id() const { return process_.dwProcessId; }

    // Waits until the window shows with its fourteen controls; tells whether it did.
    bool windowShown() {
        return started() && waitFor([this] {
                   const auto found = windowsOf(id(), L"TForm1");
                   if (found.size() != 1 || childrenOf(found.front()).size() != controlCount)
                       return false;
                   form = found.front();
                   controls = childrenOf(form);
                   return true;
               });
    }

    HWND operator[](int which) const { return controls.at(static_cast<std::size_t>(which)); }
    // The K-point box's own edit field, which takes its typing.
    HWND editOf(HWND box) const {
        HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
        return edit ? edit : box;
    }

    // Waits until the program has handled what was posted to its window before, or has ended.
    // The marker is the length box's right margin (driver::handledUpTo): its modal boxes handle
    // it too, and an error box the program shows is made before it comes to it.
    void settle() {
        static int marker = 0;
        marker = marker % 6 + 1;
        const int width = 20 + marker;
        HWND edit = controls.size() > lengthBox ? controls[lengthBox] : nullptr;
        PostMessageW(edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
        waitFor([&] {
            return ended() ||
                   (IsWindow(edit) && HIWORD(SendMessageW(edit, EM_GETMARGINS, 0, 0)) == width);
        });
    }

    bool ended(DWORD waitMilliseconds = 0) const {
        return WaitForSingleObject(process_.hProcess, waitMilliseconds) == WAIT_OBJECT_0;
    }
    // The exit status, once it has ended (within 20 s).
    std::optional<DWORD> exitStatus() const {
        if (!ended(20000))
            return std::nullopt;
        DWORD status = 259;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }
    bool windowOpen() const { return !ended() && IsWindow(form) && IsWindowVisible(form); }

    // The error box the program has made, shown or about to show; nullptr for none.
    HWND errorBoxWindow() const {
        const auto found = windowsOf(id(), L"#32770", false);
        return found.empty() ? nullptr : found.front();
    }
    // The box the program shows, read once it shows and answered with OK; none when it shows
    // none within the limit.
    std::optional<Box> answerBox(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        HWND box = nullptr;
        waitFor(
            [&] {
                box = errorBoxWindow();
                return box && IsWindowVisible(box);
            },
            limit);
        if (!box || !IsWindowVisible(box))
            return std::nullopt;
        Box shown{textOf(box), L"<no text>"};
        for (HWND child : childrenOf(box)) {
            if (GetDlgCtrlID(child) == 0xFFFF && classOf(child) == L"Static")
                shown.message = textOf(child);
            shown.buttons += classOf(child) == L"Button" && IsWindowVisible(child);
            shown.icon =
                shown.icon || (classOf(child) == L"Static" &&
                               (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                               IsWindowVisible(child));
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        waitFor([&] { return !IsWindow(box); });
        return shown;
    }

    // Closes the window as its close box does, and waits until the program has ended or shows a
    // box.
    void close() {
        PostMessageW(form, WM_CLOSE, 0, 0);
        settle();
    }

    // The session ends as Windows ends it: asked first, then told. The answer to the question.
    LRESULT endSession() {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                            &answer);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                            &ignored);
        return static_cast<LRESULT>(answer);
    }

    // The file names of the libraries loaded into the program, in lower case.
    std::vector<std::wstring> libraries() const {
        std::vector<std::wstring> names;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, id());
        if (snapshot == INVALID_HANDLE_VALUE)
            return names;
        MODULEENTRY32W module{};
        module.dwSize = sizeof module;
        for (BOOL more = Module32FirstW(snapshot, &module); more;
             more = Module32NextW(snapshot, &module)) {
            std::wstring name = module.szModule;
            CharLowerW(name.data());
            names.push_back(name);
        }
        CloseHandle(snapshot);
        return names;
    }

    HWND form = nullptr;
    std::vector<HWND> controls; // in z-order, the form's order

private:
    PROCESS_INFORMATION process_{};
    BOOL started_ = FALSE;
};

} // namespace win32_test

// Helpers shared by the Windows tests of the settings file, beside the portable ones: a folder's
// entries as Windows lists them, the test program run again as a second process.
#pragma once

#include "tests/settings/settings_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace windows_settings_test {

namespace fs = std::filesystem;

using settings_test::bytesOf;
using settings_test::TemporaryFolder;
using settings_test::windowsEditionFile;
using settings_test::writeBytes;

// The names of the entries in a folder, hidden ones included.
inline std::vector<std::wstring> entriesIn(const fs::path &folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((folder / L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.emplace_back(name);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

// This test program run again with `arguments`, as a second process whose output goes nowhere.
class SecondProcess {
public:
    explicit SecondProcess(const std::wstring &arguments) {
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + arguments;
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        nowhere_ =
            ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherited, OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere_;
        PROCESS_INFORMATION process{};
        if (::CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &startup, &process)) {
            ::CloseHandle(process.hThread);
            process_ = process.hProcess;
        }
    }
    SecondProcess(const SecondProcess &) = delete;
    SecondProcess &operator=(const SecondProcess &) = delete;
    ~SecondProcess() {
        exitStatus();
        ::CloseHandle(process_);
        ::CloseHandle(nowhere_);
    }

    // Ends the process at once, as a crash or the task manager would.
    void terminate() {
        if (process_)
            ::TerminateProcess(process_, 9);
    }

    HANDLE handle() const { return process_; }

    // Waits for the process to end; 1000 when it could not be started.
    DWORD exitStatus() {
        if (!process_)
            return 1000;
        ::WaitForSingleObject(process_, INFINITE);
        DWORD status = 1001;
        ::GetExitCodeProcess(process_, &status);
        return status;
    }

private:
    HANDLE process_ = nullptr;
    HANDLE nowhere_ = INVALID_HANDLE_VALUE;
};

// Under Wine, the Unix path of a Windows path (through Wine's own kernel32 export); empty on
// Windows or where the path has none.
inline std::string unixPath(const fs::path &path) {
    using Convert = char *(__cdecl *)(const wchar_t *);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void *>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    char *name = convert ? convert(path.c_str()) : nullptr;
    if (!name)
        return {};
    std::string result = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

// Under Wine, runs a Unix command (Wine starts a Unix program as it is); false where there is no
// Wine. Wine tells neither its end nor its exit status reliably: callers wait for its effect.
inline bool runUnix(const std::wstring &commandLine) {
    if (unixPath(L"C:\\").empty())
        return false;
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return false;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

// Waits up to ten seconds for `done` (the effect of a command run by runUnix); whether it came.
template <typename Condition> bool eventually(Condition done) {
    for (int tries = 0; tries < 1000; ++tries) {
        if (done())
            return true;
        ::Sleep(10);
    }
    return false;
}

inline std::wstring widen(const std::string &ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace windows_settings_test

#include "settings/windows/lock_file.h"

namespace settings::windows {

namespace {

// How long to wait for another saver: far longer than a save of the largest readable file.
constexpr DWORD waitMilliseconds = 10000;
constexpr DWORD stepMilliseconds = 5;

// Whether the lock file is there (a file that is being deleted refuses even this question).
bool lockFileExists(const std::filesystem::path &lock) {
    return ::GetFileAttributesW(lock.c_str()) != INVALID_FILE_ATTRIBUTES ||
           ::GetLastError() == ERROR_ACCESS_DENIED;
}

} // namespace

LockFile::LockFile(const std::filesystem::path &file) {
    const std::filesystem::path lock =
        file.parent_path() / (L"." + file.filename().wstring() + L".lock");
    for (DWORD waited = 0; waited < waitMilliseconds; waited += stepMilliseconds) {
        handle_ = Handle(::CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                       nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (handle_.valid()) {
            state_ = State::held;
            return;
        }
        const DWORD error = ::GetLastError();
        // Held by another process, or being deleted as it lets go.
        const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                          (error == ERROR_ACCESS_DENIED && lockFileExists(lock));
        if (!busy)
            return;
        ::Sleep(stepMilliseconds);
    }
    state_ = State::busy;
}

} // namespace settings::windows

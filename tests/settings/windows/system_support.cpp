// The Windows side of the settings tests' helpers: file attributes, and the folder that
// tools/run-windows-tests prepares where Wine runs as root.
#include "tests/settings/settings_test_support.h"

#include <cstdlib>
#include <windows.h>

namespace settings_test {

void makeReadOnly(const fs::path &file) {
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
}

namespace {

// Whether this process can make a new file in the folder.
bool takesNewFiles(const fs::path &folder) {
    const fs::path probe = folder / L"probe";
    const HANDLE created = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(created);
    ::DeleteFileW(probe.c_str());
    return true;
}

} // namespace

FolderWithoutNewFiles::FolderWithoutNewFiles(const fs::path &folder, std::string_view content)
    : folder_(folder) {
    if (const wchar_t *prepared = ::_wgetenv(L"FELVORA_TEST_FOLDER_WITHOUT_NEW_FILES"))
        folder_ = prepared;
    writeBytes(file(), content);
    if (folder_ == folder)
        ::SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_READONLY);
    if (takesNewFiles(folder_))
        whyNot_ = "a read-only folder still takes new files here (Wine run as root)";
}

FolderWithoutNewFiles::~FolderWithoutNewFiles() {
    ::SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

int FolderWithoutNewFiles::save(const std::function<int()> &save) const {
    try {
        return save();
    } catch (...) {
        return 98;
    }
}

} // namespace settings_test

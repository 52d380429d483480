#include "settings/windows/new_file.h"

#include "settings/windows/file_io.h"
#include "settings/windows/file_security.h"

#include <random>

namespace settings::windows {

namespace {

std::filesystem::path newFileName(const std::filesystem::path &file) {
    static std::mt19937 generator{std::random_device{}()};
    return file.parent_path() / (newFilePrefix(file) + std::to_wstring(::GetCurrentProcessId()) +
                                 L"." + std::to_wstring(generator() % 1000000000));
}

// The new file deleted as its handle closes.
void discard(Handle &file) {
    FILE_DISPOSITION_INFO dispose{};
    dispose.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &dispose, sizeof dispose);
    file.close();
}

bool noRoom(DWORD error) {
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

// The rename, tried again for half a second while another handle of the old file is open (a
// start reading it).
bool putInPlace(const std::filesystem::path &from, const std::filesystem::path &to) {
    for (DWORD waited = 0, step = 1;; waited += step, step = step < 20 ? step * 2 : 20) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || waited >= 500)
            return false;
        ::Sleep(step);
    }
}

} // namespace

std::wstring newFilePrefix(const std::filesystem::path &file) {
    // Cut so that the whole name stays within the 255 characters that file systems allow.
    constexpr std::size_t longestKept = 200;
    return L"." + file.filename().wstring().substr(0, longestKept) + L".";
}

NewFileOutcome replaceWithNewFile(const std::filesystem::path &file, Handle &old,
                                  std::string_view content) {
    std::filesystem::path name;
    Handle made;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100 && !made.valid(); ++attempt) {
        name = newFileName(file);
        // Shared with nobody but a rename: a new file that can be opened for one process alone
        // is one whose save died.
        made = Handle(::CreateFileW(
            name.c_str(), GENERIC_WRITE | READ_CONTROL | WRITE_DAC | WRITE_OWNER | DELETE,
            FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        error = ::GetLastError();
        if (!made.valid() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    if (!made.valid())
        return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || noRoom(error)
                   ? NewFileOutcome::inPlace
                   : NewFileOutcome::refused;
    if (!copyAccess(old, made)) {
        discard(made);
        return NewFileOutcome::inPlace;
    }
    if (!file_io::writeAt(made, content, 0) || !::FlushFileBuffers(made.get())) {
        error = ::GetLastError();
        discard(made);
        return noRoom(error) ? NewFileOutcome::inPlace : NewFileOutcome::refused;
    }
    old.close();
    if (!putInPlace(name, file)) {
        discard(made);
        return NewFileOutcome::inPlace;
    }
    made.close();
    return NewFileOutcome::replaced;
}

} // namespace settings::windows

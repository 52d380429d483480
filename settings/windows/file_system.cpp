#include "settings/file_system.h"

#include "settings/windows/file_io.h"
#include "settings/windows/handle.h"
#include "settings/windows/lock_file.h"
#include "settings/windows/wide_text.h"

#include <random>
#include <string>
#include <windows.h>

namespace settings::file_system {

namespace fs = std::filesystem;
using windows::Handle;
using windows::LockFile;
using windows::utf8;
namespace file_io = windows::file_io;

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The file that a save writes: where the path is a symbolic link, the file it leads to, so that
// the link stays a link.
fs::path locate(const fs::path &path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        throw Refused();
    const DWORD attributes = ::GetFileAttributesW(absolute.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return absolute;
    const Handle target(::CreateFileW(absolute.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = target.valid()
                               ? ::GetFinalPathNameByHandleW(target.get(), name.data(),
                                                             static_cast<DWORD>(name.size()), 0)
                               : 0;
        if (size == 0)
            throw Refused(); // a link that leads nowhere
        if (size < name.size()) {
            name.resize(size);
            return name;
        }
        name.resize(size);
    }
}

Handle openForReading(const fs::path &path) {
    return Handle(::CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

// A temporary file is named "." + the file's name + "." + the saving process's id + "." + a
// random number.
std::wstring temporaryPrefix(const fs::path &file) {
    constexpr std::size_t longestKept = 200;
    return L"." + file.filename().wstring().substr(0, longestKept) + L".";
}

fs::path temporaryName(const fs::path &file) {
    static std::mt19937 generator{std::random_device{}()};
    return file.parent_path() / (temporaryPrefix(file) + std::to_wstring(::GetCurrentProcessId()) +
                                 L"." + std::to_wstring(generator() % 1000000000));
}

bool allDigits(std::wstring_view text) {
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of(L"0123456789") == std::wstring_view::npos;
}

bool processRuns(DWORD id) {
    const Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process.get() || !process.valid())
        return ::GetLastError() == ERROR_ACCESS_DENIED; // another user's: it exists
    DWORD status = 0;
    return ::GetExitCodeProcess(process.get(), &status) && status == STILL_ACTIVE;
}

// Temporary files of this file's earlier saves whose process is gone: interrupted saves.
void removeLeftovers(const fs::path &file) {
    const std::wstring prefix = temporaryPrefix(file);
    WIN32_FIND_DATAW entry{};
    const fs::path pattern = file.parent_path() / (prefix + L"*");
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring_view name = entry.cFileName;
        const std::wstring_view numbers = name.substr(std::min(prefix.size(), name.size()));
        const std::size_t dot = numbers.find(L'.');
        if (!name.starts_with(prefix) || dot == std::wstring_view::npos ||
            !allDigits(numbers.substr(0, dot)) || !allDigits(numbers.substr(dot + 1)) ||
            (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            continue;
        const auto writer = static_cast<DWORD>(std::stoull(std::wstring(numbers.substr(0, dot))));
        if (writer != ::GetCurrentProcessId() && !processRuns(writer))
            ::DeleteFileW((file.parent_path() / entry.cFileName).c_str());
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

enum class Outcome { replaced, folderRefuses };

constexpr DWORD settableAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                     FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

// A new file beside the old one, written, flushed and put in its place: ReplaceFileW over an
// existing file (which keeps the old file's attributes, owner and access list), a move otherwise.
// `attributes` are the old file's, INVALID_FILE_ATTRIBUTES where there is none yet.
Outcome replaceByNewFile(const fs::path &file, std::string_view content, DWORD attributes) {
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    fs::path temporary;
    Handle handle;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100 && !handle.valid(); ++attempt) {
        temporary = temporaryName(file);
        handle = Handle(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        error = ::GetLastError();
        if (!handle.valid() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    if (!handle.valid()) {
        if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
            return Outcome::folderRefuses;
        throw Refused();
    }
    const bool written = file_io::writeAt(handle, content, 0) &&
                         file_io::resize(handle, content.size()) &&
                         ::FlushFileBuffers(handle.get());
    if (!handle.close() || !written) {
        ::DeleteFileW(temporary.c_str());
        throw Refused();
    }
    if (exists ? ::ReplaceFileW(file.c_str(), temporary.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
               : ::MoveFileExW(temporary.c_str(), file.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // The old file's attributes (hidden, say), also where ReplaceFileW keeps none (Wine).
        const DWORD kept = attributes & settableAttributes;
        if (exists && (::GetFileAttributesW(file.c_str()) & settableAttributes) != kept)
            ::SetFileAttributesW(file.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL);
        return Outcome::replaced;
    }
    error = ::GetLastError();
    // ReplaceFileW may have removed the old file and failed to give the new one its name: the new
    // one is then put in its place, and where even that fails it is kept rather than deleted.
    if (exists && ::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        if (::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH))
            return Outcome::replaced;
        throw Refused();
    }
    ::DeleteFileW(temporary.c_str());
    if (error == ERROR_ACCESS_DENIED)
        return Outcome::folderRefuses;
    throw Refused();
}

} // namespace

struct Save::Platform {
    explicit Platform(const fs::path &path) : file(locate(path)), lock(file) {}

    fs::path file;
    LockFile lock;
};

fs::path workingDirectory() {
    std::wstring directory(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size =
            ::GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
        if (size == 0)
            return {};
        if (size < directory.size()) {
            directory.resize(size);
            return directory;
        }
        directory.resize(size);
    }
}

std::optional<std::string> read(const fs::path &path) {
    std::error_code error;
    const fs::path file = fs::absolute(path, error);
    if (error)
        return std::nullopt;
    const LockFile lock(file); // no save rewrites the file meanwhile
    return file_io::readAll(openForReading(file));
}

std::optional<std::string> enterConfigFolder() {
    std::wstring base(MAX_PATH, L'\0');
    DWORD size =
        ::GetEnvironmentVariableW(L"APPDATA", base.data(), static_cast<DWORD>(base.size()));
    if (size >= base.size()) {
        base.resize(size);
        size = ::GetEnvironmentVariableW(L"APPDATA", base.data(), static_cast<DWORD>(base.size()));
    }
    base.resize(size < base.size() ? size : 0);
    if (base.empty() || !fs::path(base).is_absolute())
        return "the user's application data folder (APPDATA) is not set";
    const fs::path folder = fs::path(base) / L"Felvora";
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return "cannot make the settings folder " + utf8(folder.wstring());
    // A link (a junction, say) could lead the settings anywhere: the folder and the one above it
    // must be real folders.
    for (const fs::path &step : {fs::path(base), folder}) {
        const DWORD attributes = ::GetFileAttributesW(step.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return "the settings folder " + utf8(step.wstring()) + " is not a real folder";
    }
    if (!::SetCurrentDirectoryW(folder.c_str()))
        return "cannot enter the settings folder " + utf8(folder.wstring());
    return std::nullopt;
}

Save::Save(const fs::path &path) : platform_(std::make_unique<Platform>(path)) {
    // Refused rather than saved over another save that is still going on.
    if (platform_->lock.state() == LockFile::State::busy)
        throw Refused();
    if (platform_->lock.state() == LockFile::State::held)
        removeLeftovers(platform_->file);
}

Save::~Save() = default;

std::string Save::content() {
    const fs::path &file = platform_->file;
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return {};
        throw Refused();
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        throw Refused();
    // Opening it for writing asks Windows whether this process may write it.
    const Handle handle(::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    auto bytes = file_io::readAll(handle);
    if (!bytes)
        throw Refused();
    return std::move(*bytes);
}

void Save::replace(std::string_view content) {
    const fs::path &file = platform_->file;
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        throw Refused();
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        throw Refused();
    if (replaceByNewFile(file, content, attributes) == Outcome::replaced)
        return;
    if (!exists)
        throw Refused();
    const Handle handle(::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid() || !file_io::rewriteInPlace(handle, content))
        throw Refused();
}

} // namespace settings::file_system

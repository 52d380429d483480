#include "settings/file_system.h"

#include "settings/windows/file_io.h"
#include "settings/windows/file_lock.h"
#include "settings/windows/handle.h"
#include "settings/windows/leftovers.h"
#include "settings/windows/new_file.h"
#include "settings/windows/save_mutex.h"
#include "text/wide.h"

#include <string>
#include <windows.h>

namespace settings::file_system {

namespace fs = std::filesystem;
using windows::Handle;
using windows::SaveMutex;
namespace file_io = windows::file_io;
namespace file_lock = windows::file_lock;

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Handle open(const fs::path &path, DWORD access, DWORD disposition, DWORD flags = 0) {
    return Handle(::CreateFileW(path.c_str(), access, shareAll, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | flags, nullptr));
}

// A name that Windows writes into a buffer, which grows until the name fits; nothing where
// Windows gives none.
template <typename Ask> std::optional<fs::path> nameFromWindows(Ask ask) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = ask(name.data(), static_cast<DWORD>(name.size()));
        if (size == 0)
            return std::nullopt;
        if (size < name.size()) {
            name.resize(size);
            return fs::path(name);
        }
        name.resize(size);
    }
}

// The path under which Windows knows an open file or folder, every link on the way resolved
// (also a Unix symbolic link under Wine, which shows no reparse point).
std::optional<fs::path> finalPath(const Handle &handle) {
    if (!handle.valid())
        return std::nullopt;
    return nameFromWindows([&handle](wchar_t *name, DWORD size) {
        return ::GetFinalPathNameByHandleW(handle.get(), name, size, 0);
    });
}

// The path made absolute against the current folder, as Windows makes a file name absolute.
std::optional<fs::path> fullPath(const fs::path &path) {
    if (path.empty())
        return std::nullopt;
    return nameFromWindows([&path](wchar_t *name, DWORD size) {
        return ::GetFullPathNameW(path.c_str(), size, name, nullptr);
    });
}

// The file that a save writes, where the path is or passes through a link: the file it leads to,
// so that the link stays a link and its target is never torn. Nothing where the path leads
// somewhere that cannot be named (the file is then rewritten in place under its own name).
std::optional<fs::path> locate(const fs::path &path) {
    const Handle existing =
        open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (existing.valid())
        return finalPath(existing);
    const Handle folder =
        open(path.parent_path(), FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    const auto located = finalPath(folder);
    return located ? std::optional(*located / path.filename()) : std::nullopt;
}

std::uint64_t sizeOf(const Handle &file) {
    LARGE_INTEGER size{};
    return file.valid() && ::GetFileSizeEx(file.get(), &size)
               ? static_cast<std::uint64_t>(size.QuadPart)
               : 0;
}

// One file, the same on both sides: its volume and its number there.
bool sameFile(const Handle &a, const Handle &b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    return a.valid() && b.valid() && ::GetFileInformationByHandle(a.get(), &first) &&
           ::GetFileInformationByHandle(b.get(), &second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

} // namespace

struct Save::Platform {
    fs::path file;         // where the save writes: the final path, links resolved
    bool resolved = false; // the final path is known, so a new file can be put there
    std::optional<SaveMutex> mutex;
    Handle handle;        // open for reading and writing, locked where it could be
    bool created = false; // made empty by this save, to be removed again when it is refused

    explicit Platform(const fs::path &path) {
        const auto absolute = fullPath(path);
        if (!absolute)
            throw Refused();
        const auto located = locate(*absolute);
        resolved = located.has_value();
        file = located.value_or(*absolute);
    }

    // Opens the file, making it empty where it is missing, and locks it: again where a save
    // replaced it while this one waited.
    void openLocked() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            handle = open(file, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
            if (!handle.valid() && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
                handle = open(file, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_NEW);
                created = handle.valid();
                const DWORD error = ::GetLastError();
                if (!handle.valid() &&
                    (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS))
                    continue;
            }
            if (!handle.valid() || ::GetFileType(handle.get()) != FILE_TYPE_DISK ||
                file_lock::forWriting(handle, sizeOf(handle)) == file_lock::Lock::notGot)
                break;
            if (sameFile(handle, open(file, FILE_READ_ATTRIBUTES, OPEN_EXISTING)))
                return;
            created = false;
        }
        throw Refused();
    }

    ~Platform() {
        if (created && handle.valid() && sizeOf(handle) == 0) {
            FILE_DISPOSITION_INFO dispose{};
            dispose.DeleteFile = TRUE;
            ::SetFileInformationByHandle(handle.get(), FileDispositionInfo, &dispose,
                                         sizeof dispose);
        }
    }
};

std::string nameOf(const fs::path &path) {
    return text::wide::toUtf8(path.native());
}

fs::path workingDirectory() {
    return nameFromWindows(
               [](wchar_t *name, DWORD size) { return ::GetCurrentDirectoryW(size, name); })
        .value_or(fs::path());
}

std::optional<std::string> read(const fs::path &path) {
    const auto file = fullPath(path);
    if (!file)
        return std::nullopt;
    const Handle handle = open(*file, GENERIC_READ, OPEN_EXISTING);
    if (!handle.valid())
        return std::nullopt;
    file_lock::forReading(handle); // an in-place rewrite is not read half done
    return file_io::readAll(handle);
}

Save::Save(const fs::path &path) : platform_(std::make_unique<Platform>(path)) {
    Platform &p = *platform_;
    // Another saver of the same file first: refused rather than saved over it. No handle of the
    // file stays open meanwhile, since the other saver can rename its new file over this one
    // only once none is.
    const std::uint64_t size = sizeOf(open(p.file, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
    p.mutex.emplace(p.file, size);
    if (p.mutex->state() == SaveMutex::State::busy)
        throw Refused();
    p.openLocked();
    windows::removeLeftovers(p.file);
}

Save::~Save() = default;

std::string Save::content() {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(platform_->handle.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        throw Refused();
    auto bytes = file_io::readAll(platform_->handle);
    if (!bytes)
        throw Refused();
    return std::move(*bytes);
}

void Save::replace(std::string_view content) {
    Platform &p = *platform_;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(p.handle.get(), &info))
        throw Refused();
    // Another name of the same file (a hard link) would keep the old text after a new file took
    // this name: such a file is rewritten in place.
    if (p.resolved && info.nNumberOfLinks == 1) {
        switch (windows::replaceWithNewFile(p.file, p.handle, content)) {
        case windows::NewFileOutcome::replaced:
            p.created = false;
            return;
        case windows::NewFileOutcome::refused:
            throw Refused();
        case windows::NewFileOutcome::inPlace:
            break;
        }
        if (!p.handle.valid()) {
            // Closed for the rename that did not come: the same file again, locked again.
            Handle again = open(p.file, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
            BY_HANDLE_FILE_INFORMATION now{};
            if (!again.valid() || !::GetFileInformationByHandle(again.get(), &now) ||
                now.nFileIndexHigh != info.nFileIndexHigh ||
                now.nFileIndexLow != info.nFileIndexLow ||
                file_lock::forWriting(again, sizeOf(again)) == file_lock::Lock::notGot)
                throw Refused();
            p.handle = std::move(again);
        }
    }
    if (!file_io::rewriteInPlace(p.handle, content))
        throw Refused();
    p.created = false;
}

} // namespace settings::file_system

#include "settings/file_system.h"

#include "settings/posix/file_io.h"
#include "settings/posix/file_location.h"
#include "settings/posix/file_lock.h"
#include "settings/posix/in_place.h"
#include "settings/posix/new_file.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings::file_system {

namespace fs = std::filesystem;

namespace {

// The file itself: never through a link (one that appeared since it was located), never a
// device or a named pipe.
Descriptor openRegular(const FileLocation &at, int access) {
    struct stat info = {};
    if (::fstatat(at.directory.get(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return {};
    Descriptor fd(::openat(at.directory.get(), at.name.c_str(),
                           access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened = {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return {};
    return fd;
}

std::size_t sizeOf(int fd) {
    struct stat info = {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// Whether `fd` is still the file under the name (no save replaced it meanwhile).
bool isNamed(const FileLocation &at, int fd) {
    struct stat named = {};
    struct stat opened = {};
    return ::fstatat(at.directory.get(), at.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// New files of this file's earlier saves whose process is gone: interrupted saves. Only this
// user's own regular files are taken.
void removeLeftovers(const FileLocation &at, int directory) {
    if (directory < 0)
        return;
    DIR *entries = ::fdopendir(::dup(directory));
    if (!entries)
        return;
    const std::string prefix = newFilePrefix(at.name);
    while (const dirent *entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix))
            continue;
        const std::string_view numbers = name.substr(prefix.size());
        const std::size_t dot = numbers.find('.');
        if (dot == std::string_view::npos || !allDigits(numbers.substr(0, dot)) ||
            !allDigits(numbers.substr(dot + 1)))
            continue;
        const auto writer = static_cast<pid_t>(std::stoll(std::string(numbers.substr(0, dot))));
        struct stat info = {};
        if ((::kill(writer, 0) == 0 || errno != ESRCH) ||
            ::fstatat(at.directory.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        ::unlinkat(at.directory.get(), entry->d_name, 0);
    }
    ::closedir(entries);
}

// Whether the process may make a file of `size` bytes (`ulimit -f`); a larger one would be
// killed by SIGXFSZ halfway.
bool withinFileSizeLimit(std::size_t size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           size <= limit.rlim_cur;
}

} // namespace

struct Save::Platform {
    FileLocation location;
    Descriptor directory; // opened for reading, where it can be: for listing and flushing
    Descriptor file;      // open for reading and writing, locked where it could be
    // The same file open for reading: FUSE file systems such as fusefat misplace a write on a
    // descriptor that has been read from, so this one is only written and that one only read.
    Descriptor reader;
    bool created = false; // made empty by this save, to be removed again when it is refused
    bool locked = false;

    explicit Platform(FileLocation at)
        : location(std::move(at)),
          directory(::openat(location.directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

    // Opens the file, making it empty where it is missing, and locks it: again where a save
    // replaced it while this one waited.
    void openLocked() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            file = openRegular(location, O_RDWR);
            if (!file.valid() && errno == ENOENT) {
                file =
                    Descriptor(::openat(location.directory.get(), location.name.c_str(),
                                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
                created = file.valid();
                if (!file.valid() && errno == EEXIST)
                    continue;
            }
            if (!file.valid())
                break;
            const Lock lock = lockForWriting(file.get(), sizeOf(file.get()));
            if (lock == Lock::notGot)
                break;
            locked = lock == Lock::held;
            reader = openRegular(location, O_RDONLY);
            if (!reader.valid() && errno != ENOENT)
                break;
            if (reader.valid() && isNamed(location, file.get()) && isNamed(location, reader.get()))
                return;
            created = false;
        }
        throw Refused();
    }

    ~Platform() {
        if (created && file.valid() && sizeOf(file.get()) == 0 && isNamed(location, file.get()))
            ::unlinkat(location.directory.get(), location.name.c_str(), 0);
    }
};

std::string nameOf(const fs::path &path) {
    return path.native();
}

fs::path workingDirectory() {
    std::string directory(256, '\0');
    while (!::getcwd(directory.data(), directory.size())) {
        if (errno != ERANGE)
            return {};
        directory.resize(directory.size() * 2);
    }
    directory.resize(directory.find('\0'));
    return directory;
}

std::optional<std::string> read(const fs::path &path) {
    const auto at = FileLocation::of(path);
    if (!at)
        return std::nullopt;
    const Descriptor fd = openRegular(*at, O_RDONLY);
    if (!fd.valid())
        return std::nullopt;
    lockForReading(fd.get(), sizeOf(fd.get()));
    return file_io::readAll(fd.get());
}

Save::Save(const fs::path &path) {
    auto location = FileLocation::of(path);
    if (!location)
        throw Refused();
    platform_ = std::make_unique<Platform>(std::move(*location));
    platform_->openLocked();
    removeLeftovers(platform_->location, platform_->directory.get());
}

Save::~Save() = default;

std::string Save::content() {
    struct stat info = {};
    // A file without any write permission is read-only, for root as well.
    if (::fstat(platform_->file.get(), &info) != 0 || (info.st_mode & 0222) == 0)
        throw Refused();
    // Room for the new values, so that setting them moves the file's text within its memory.
    constexpr std::size_t room = 65536;
    auto content = file_io::readAll(platform_->reader.get(), room);
    if (!content)
        throw Refused();
    return std::move(*content);
}

void Save::replace(std::string_view content) {
    Platform &p = *platform_;
    if (!withinFileSizeLimit(content.size()))
        throw Refused();
    if (!replaceWithNewFile(p.location, p.reader.get(), content, p.directory.get(), p.locked) &&
        !rewriteInPlace(p.reader.get(), p.file.get(), content))
        throw Refused();
    p.created = false;
}

} // namespace settings::file_system

#include "settings/file_system.h"

#include "settings/posix/directory_lock.h"
#include "settings/posix/file_io.h"
#include "settings/posix/file_location.h"
#include "settings/posix/in_place.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace settings::file_system {

namespace fs = std::filesystem;

namespace {

FileLocation locate(const fs::path &path) {
    auto location = FileLocation::of(path);
    if (!location)
        throw Refused();
    return std::move(*location);
}

// The file itself: never through a link (one that appeared since it was located) and never
// waiting for a writer where a named pipe took the file's place.
Descriptor openFile(const FileLocation &at, int access) {
    return Descriptor(::openat(at.directory.get(), at.name.c_str(),
                               access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

std::optional<std::string> readRegular(const Descriptor &fd) {
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return file_io::readAll(fd.get(), static_cast<std::size_t>(info.st_size),
                            file_io::largestFile());
}

// A temporary file is named "." + the file's name + "." + the saving process's id + "." + a
// random number. The name is cut so that the whole stays within the 255 bytes that file
// systems allow, however long the file's own name.
std::string temporaryPrefix(const std::string &name) {
    constexpr std::size_t longestKept = 200;
    std::string prefix = ".";
    prefix.append(name, 0, longestKept).append(".");
    return prefix;
}

std::string temporaryName(const std::string &name) {
    static std::mt19937 generator{std::random_device{}()};
    return temporaryPrefix(name) + std::to_string(::getpid()) + "." +
           std::to_string(generator() % 1000000000);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Temporary files of this file's earlier saves whose process is gone: interrupted saves. Only
// this user's own regular files are taken.
void removeLeftovers(const FileLocation &at, int directoryForReading) {
    if (directoryForReading < 0)
        return;
    DIR *entries = ::fdopendir(::dup(directoryForReading));
    if (!entries)
        return;
    const std::string prefix = temporaryPrefix(at.name);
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
        struct stat info {};
        if ((::kill(writer, 0) == 0 || errno != ESRCH) ||
            ::fstatat(at.directory.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        ::unlinkat(at.directory.get(), entry->d_name, 0);
    }
    ::closedir(entries);
}

enum class Outcome { replaced, directoryRefuses, unnamedUnsupported };

// Gives a file made without a name (O_TMPFILE) the name `name`.
bool link(const Descriptor &fd, const FileLocation &at, const std::string &name) {
    if (::linkat(fd.get(), "", at.directory.get(), name.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    return ::linkat(AT_FDCWD, self.c_str(), at.directory.get(), name.c_str(), AT_SYMLINK_FOLLOW) ==
           0;
}

// A new file beside the old one, renamed over it. Made without a name where the file system
// allows (nothing is left behind by a crash before the rename, and nobody can open it early),
// otherwise under a new name that no link can redirect (O_EXCL). Either way it is created for
// this user alone and given the old file's owner and mode before its first byte.
Outcome replaceByNewFile(const FileLocation &at, std::string_view content, const struct stat *old,
                         bool unnamed, int directoryForSync) {
    const mode_t mode = old ? S_IRUSR | S_IWUSR : 0666;
    std::string temporary; // the new file's name, once it has one
    Descriptor fd;
    if (unnamed) {
        fd = Descriptor(::openat(at.directory.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (!fd.valid() && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
            return Outcome::unnamedUnsupported;
    } else {
        for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
            temporary = temporaryName(at.name);
            fd = Descriptor(::openat(at.directory.get(), temporary.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (!fd.valid() && errno != EEXIST)
                break;
        }
        if (!fd.valid())
            temporary.clear();
    }
    if (!fd.valid()) {
        if (errno == EACCES || errno == EPERM)
            return Outcome::directoryRefuses;
        throw Refused();
    }
    const auto discard = [&] {
        if (!temporary.empty())
            ::unlinkat(at.directory.get(), temporary.c_str(), 0);
        throw Refused();
    };
    if (old) {
        [[maybe_unused]] const int owner = ::fchown(fd.get(), old->st_uid, old->st_gid);
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
            discard();
    }
    if (!file_io::writeAt(fd.get(), content, 0) || ::fsync(fd.get()) != 0)
        discard();
    if (temporary.empty()) {
        for (int attempt = 0; attempt < 100 && temporary.empty(); ++attempt) {
            temporary = temporaryName(at.name);
            if (link(fd, at, temporary))
                break;
            const int error = errno;
            temporary.clear();
            if (error == ENOENT)
                return Outcome::unnamedUnsupported; // no /proc to link through
            if (error != EEXIST)
                discard();
        }
        if (temporary.empty())
            discard();
    }
    if (!fd.close())
        discard();
    if (::renameat(at.directory.get(), temporary.c_str(), at.directory.get(), at.name.c_str()) !=
        0) {
        const int error = errno;
        ::unlinkat(at.directory.get(), temporary.c_str(), 0);
        if (error == EACCES || error == EPERM)
            return Outcome::directoryRefuses;
        throw Refused();
    }
    if (directoryForSync >= 0)
        ::fsync(directoryForSync);
    return Outcome::replaced;
}

} // namespace

struct Save::Platform {
    explicit Platform(const fs::path &path)
        : location(locate(path)), lock(location.directory.get(), DirectoryLock::Kind::exclusive) {}

    FileLocation location;
    DirectoryLock lock;
};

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
    auto at = FileLocation::of(path);
    if (!at)
        return std::nullopt;
    const DirectoryLock lock(at->directory.get(), DirectoryLock::Kind::shared);
    return readRegular(openFile(*at, O_RDONLY));
}

Save::Save(const fs::path &path) : platform_(std::make_unique<Platform>(path)) {
    removeLeftovers(platform_->location, platform_->lock.directory());
}

Save::~Save() = default;

std::string Save::content() {
    const FileLocation &location = platform_->location;
    struct stat info {};
    if (::fstatat(location.directory.get(), location.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) !=
        0) {
        if (errno == ENOENT)
            return {};
        throw Refused();
    }
    // A file without any write permission is read-only, for root as well.
    if (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 ||
        ::faccessat(location.directory.get(), location.name.c_str(), W_OK, AT_EACCESS) != 0)
        throw Refused();
    auto content = readRegular(openFile(location, O_RDONLY));
    if (!content)
        throw Refused();
    return std::move(*content);
}

void Save::replace(std::string_view content) {
    const FileLocation &location = platform_->location;
    const DirectoryLock &lock = platform_->lock;
    struct stat old {};
    const bool exists =
        ::fstatat(location.directory.get(), location.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw Refused();
    Outcome outcome =
        replaceByNewFile(location, content, exists ? &old : nullptr, true, lock.directory());
    if (outcome == Outcome::unnamedUnsupported)
        outcome =
            replaceByNewFile(location, content, exists ? &old : nullptr, false, lock.directory());
    if (outcome == Outcome::replaced)
        return;
    Descriptor fd = exists ? openFile(location, O_RDWR) : Descriptor();
    if (!fd.valid() || !rewriteInPlace(fd.get(), content) || !fd.close())
        throw Refused();
}

} // namespace settings::file_system

#include "settings/posix/new_file.h"

#include "settings/posix/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <random>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace settings {

namespace {

std::string newFileName(const std::string &name) {
    static std::mt19937 generator{std::random_device{}()};
    return newFilePrefix(name) + std::to_string(::getpid()) + "." +
           std::to_string(generator() % 1000000000);
}

// The name of this user's new file while the save holds the lock: no other save can be using
// it, so one that a killed save left behind is removed by its name, even in a folder that cannot
// be listed.
std::string lockedName(const std::string &name) {
    return newFilePrefix(name) + "new-" + std::to_string(::geteuid());
}

// An append-only or immutable directory takes a new name but never lets it go again.
bool keepsEveryName(int directory) {
    int flags = 0;
    return directory >= 0 && ::ioctl(directory, FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// Every extended attribute of `from` given to `to`; true where the file system has none.
bool copyAttributes(int from, int to) {
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0)
        return size == 0 || errno == ENOTSUP;
    std::string names(static_cast<std::size_t>(size), '\0');
    if (::flistxattr(from, names.data(), names.size()) != size)
        return false;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char *name = names.c_str() + at;
        const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0)
            return false;
        std::string value(static_cast<std::size_t>(length), '\0');
        if (::fgetxattr(from, name, value.data(), value.size()) != length ||
            ::fsetxattr(to, name, value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

} // namespace

std::string newFilePrefix(const std::string &name) {
    // Cut so that the whole name stays within the 255 bytes that file systems allow.
    constexpr std::size_t longestKept = 200;
    std::string prefix = ".";
    prefix.append(name, 0, longestKept).append(".");
    return prefix;
}

bool replaceWithNewFile(const FileLocation &at, int old, std::string_view content, int directory,
                        bool locked) {
    // The old file's owner, group and mode given to itself again: where that is refused (a
    // file system without them, a file of another owner), a new file could not have them.
    struct stat info = {};
    if (::fstat(old, &info) != 0 || info.st_nlink != 1 || keepsEveryName(directory) ||
        ::fchown(old, info.st_uid, info.st_gid) != 0 || ::fchmod(old, info.st_mode & 07777) != 0)
        return false;
    std::string name;
    Descriptor fd;
    const auto create = [&] {
        fd = Descriptor(::openat(at.directory.get(), name.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 S_IRUSR | S_IWUSR));
        return fd.valid() || errno == EEXIST;
    };
    if (locked) {
        name = lockedName(at.name);
        struct stat leftover = {};
        if (::fstatat(at.directory.get(), name.c_str(), &leftover, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(leftover.st_mode) && leftover.st_uid == ::geteuid())
            ::unlinkat(at.directory.get(), name.c_str(), 0);
        if (!create())
            return false;
    }
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        name = newFileName(at.name);
        if (!create())
            return false;
    }
    if (!fd.valid())
        return false;
    const bool replaced =
        ::fchown(fd.get(), info.st_uid, info.st_gid) == 0 && copyAttributes(old, fd.get()) &&
        ::fchmod(fd.get(), info.st_mode & 07777) == 0 && file_io::writeAt(fd.get(), content, 0) &&
        ::fsync(fd.get()) == 0 && fd.close() &&
        ::renameat(at.directory.get(), name.c_str(), at.directory.get(), at.name.c_str()) == 0;
    if (!replaced) {
        ::unlinkat(at.directory.get(), name.c_str(), 0);
        return false;
    }
    if (directory >= 0)
        ::fsync(directory);
    return true;
}

} // namespace settings

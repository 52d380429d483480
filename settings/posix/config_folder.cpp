#include "settings/file_system.h"

#include "settings/posix/descriptor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings::file_system {

namespace {

std::filesystem::path configHome() {
    const char *configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && configured[0] == '/')
        return configured;
    const char *home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd *user = ::getpwuid(::geteuid());
        home = user ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".config";
}

// Opens the folder `name` in `parent`, making it for the user alone where it is missing, and
// checks that it may hold the user's settings; the reason where it may not.
std::optional<std::string> enter(Descriptor &parent, const std::string &name,
                                 const std::filesystem::path &path, bool check) {
    if (::mkdirat(parent.get(), name.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return "cannot make the settings folder " + path.string() + ": " + std::strerror(errno);
    Descriptor folder(::openat(parent.get(), name.c_str(),
                               O_PATH | O_DIRECTORY | O_CLOEXEC | (check ? O_NOFOLLOW : 0)));
    struct stat info = {};
    if (!folder.valid() || ::fstat(folder.get(), &info) != 0) {
        const bool link = errno == ENOTDIR || errno == ELOOP;
        return "the settings folder " + path.string() +
               (link ? " is a link or no folder" : ": " + std::string(std::strerror(errno)));
    }
    if (check && info.st_uid != ::geteuid())
        return "the settings folder " + path.string() + " belongs to another user";
    if (check && ((info.st_mode & S_IWOTH) != 0 ||
                  ((info.st_mode & S_IWGRP) != 0 && info.st_gid != ::getegid())))
        return "the settings folder " + path.string() + " may be written by other users";
    parent = std::move(folder);
    return std::nullopt;
}

} // namespace

std::optional<std::string> enterConfigFolder() {
    const std::filesystem::path folder = (configHome() / "felvora").lexically_normal();
    const std::filesystem::path relative = folder.relative_path();
    Descriptor current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::filesystem::path walked = "/";
    std::size_t left = std::distance(relative.begin(), relative.end());
    for (const auto &part : relative) {
        walked /= part;
        // Only the last two, the configuration home and the program's folder in it, need be the
        // user's: the folders above them are the system's or the user's home.
        if (auto reason = enter(current, part.native(), walked, --left < 2))
            return reason;
    }
    if (::fchdir(current.get()) != 0)
        return "cannot enter the settings folder " + folder.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

} // namespace settings::file_system

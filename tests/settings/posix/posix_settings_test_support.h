// What the POSIX tests of the settings file add to the portable helpers: a child process that
// may run as the unprivileged user "nobody", and file systems mounted for a test.
#pragma once

#include "tests/settings/settings_test_support.h"

#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace settings_test {

// The unprivileged user that tests run as when they run as root, or nothing when not root (the
// user running the tests is then unprivileged already) or there is no such user.
inline const passwd *nobody() {
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

// In a child process: as root, goes on as "nobody" (root ignores file permissions), in nobody's
// own group alone; ends the child with status 99 where that fails.
inline void becomeNobodyWhenRoot() {
    if (geteuid() != 0)
        return;
    const passwd *user = getpwnam("nobody");
    if (!user || setgroups(1, &user->pw_gid) != 0 || setgid(user->pw_gid) != 0 ||
        setuid(user->pw_uid) != 0)
        _exit(99);
}

// Runs `body` in a child process, as "nobody" when `unprivileged` and the tests run as root (root
// ignores file permissions), and gives its exit status.
template <typename Body> int inChildProcess(bool unprivileged, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        if (unprivileged)
            becomeNobodyWhenRoot();
        int status = 98; // what the body threw
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Something mounted at `at` while the object lives; mounted() is false where the tests may not
// mount (not root, in a container that forbids it, or a tool missing).
class Mounted {
public:
    Mounted(Mounted &&other) noexcept
        : at_(std::move(other.at_)), mounted_(std::exchange(other.mounted_, false)) {}
    Mounted &operator=(Mounted &&) = delete;
    ~Mounted() {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

    // A file system of `size` bytes (a tmpfs) on the new folder `at`.
    static Mounted smallDisk(const fs::path &at, std::string_view size) {
        fs::create_directory(at);
        const std::string options = "mode=0755,size=" + std::string(size);
        return Mounted(at, geteuid() == 0 &&
                               ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0);
    }

    // A FAT stick of 1 MB through FUSE (fusefat), kept in the image file `image`, on the new
    // folder `at`.
    static Mounted fatStick(const fs::path &image, const fs::path &at) {
        fs::create_directory(at);
        const std::string make = "mkfs.vfat -C '" + image.string() + "' 1024 >/dev/null 2>&1";
        const std::string mount =
            "fusefat -o rw+ '" + image.string() + "' '" + at.string() + "' >/dev/null 2>&1";
        return Mounted(at, geteuid() == 0 && std::system(make.c_str()) == 0 &&
                               std::system(mount.c_str()) == 0);
    }

    // The folder `from` shown again through FUSE (bindfs) on the new folder `at`, with the same
    // owners and permissions, open to every user.
    static Mounted fuseMirror(const fs::path &from, const fs::path &at) {
        fs::create_directory(at);
        const std::string mount = "bindfs -o allow_other,default_permissions '" + from.string() +
                                  "' '" + at.string() + "' >/dev/null 2>&1";
        return Mounted(at, geteuid() == 0 && std::system(mount.c_str()) == 0);
    }

    // The file `from` mounted on its own over the file `at`, as containers mount configuration.
    static Mounted boundFile(const fs::path &from, const fs::path &at) {
        return Mounted(at, geteuid() == 0 &&
                               ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0);
    }

private:
    Mounted(fs::path at, bool mounted) : at_(std::move(at)), mounted_(mounted) {}

    fs::path at_;
    bool mounted_ = false;
};

} // namespace settings_test

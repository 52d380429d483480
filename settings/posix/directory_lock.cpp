#include "settings/posix/directory_lock.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>

namespace settings {

namespace {

// How long to wait for another saver: far longer than a save of the largest readable file.
constexpr int waitMilliseconds = 10000;
constexpr int stepMilliseconds = 5;

} // namespace

DirectoryLock::DirectoryLock(int directory, Kind kind)
    : directory_(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!directory_.valid())
        return;
    const int operation = (kind == Kind::exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (int waited = 0; waited < waitMilliseconds; waited += stepMilliseconds) {
        if (::flock(directory_.get(), operation) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
            return;
        const timespec step{0, stepMilliseconds * 1000000L};
        ::nanosleep(&step, nullptr);
    }
}

} // namespace settings

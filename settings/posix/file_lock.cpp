#include "settings/posix/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>

namespace settings {

namespace {

constexpr long momentMilliseconds = 500;

// A save of `size` bytes at 20 MB/s, the pace of a slow memory stick, and two seconds more.
long saveMilliseconds(std::size_t size) {
    return 2000 + static_cast<long>(size / 20000);
}

flock wholeFile(short type) {
    flock range{};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range;
}

bool tryLock(int fd, short type) {
    flock range = wholeFile(type);
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

// Whether another process holds a write lock on the file (a read lock conflicts with nothing
// else).
bool writerHolds(int fd) {
    flock range = wholeFile(F_RDLCK);
    return ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

Lock lock(int fd, short type, std::size_t size) {
    const long writerLimit = saveMilliseconds(size);
    long waitedForWriter = 0, waitedForReaders = 0, step = 1;
    for (;;) {
        if (tryLock(fd, type))
            return Lock::held;
        // A file system that keeps no locks cannot be waited for.
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return Lock::overReaders;
        const bool writer = writerHolds(fd);
        long &waited = writer ? waitedForWriter : waitedForReaders;
        if (waited >= (writer ? writerLimit : momentMilliseconds))
            return writer ? Lock::notGot : Lock::overReaders;
        const timespec pause{0, step * 1000000L};
        ::nanosleep(&pause, nullptr);
        waited += step;
        step = std::min(step * 2, 20L);
    }
}

} // namespace

Lock lockForWriting(int fd, std::size_t size) {
    return lock(fd, F_WRLCK, size);
}

Lock lockForReading(int fd, std::size_t size) {
    return lock(fd, F_RDLCK, size);
}

} // namespace settings

#include "settings/windows/file_lock.h"

#include <algorithm>

namespace settings::windows::file_lock {

namespace {

// Far beyond the largest file that is read (1 GiB) and below what any file system allows.
constexpr std::uint64_t savingByte = std::uint64_t{1} << 62;
constexpr std::uint64_t readingByte = savingByte + 1;

constexpr DWORD momentMilliseconds = 500;

enum class Try { held, busy, unsupported };

Try tryLock(const Handle &file, std::uint64_t byte, bool exclusive) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(byte);
    at.OffsetHigh = static_cast<DWORD>(byte >> 32);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (::LockFileEx(file.get(), flags, 0, 1, 0, &at))
        return Try::held;
    const DWORD error = ::GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION ||
                   error == ERROR_IO_PENDING
               ? Try::busy
               : Try::unsupported; // a file system that keeps no locks cannot be waited for
}

// Tries for `limit` milliseconds, a little longer between tries each time.
Try lock(const Handle &file, std::uint64_t byte, bool exclusive, DWORD limit) {
    DWORD waited = 0, step = 1;
    for (;;) {
        const Try result = tryLock(file, byte, exclusive);
        if (result != Try::busy || waited >= limit)
            return result;
        ::Sleep(step);
        waited += step;
        step = std::min<DWORD>(step * 2, 20);
    }
}

} // namespace

DWORD saveMilliseconds(std::uint64_t size) {
    return 2000 + static_cast<DWORD>(std::min<std::uint64_t>(size / 20000, 3600000));
}

Lock forWriting(const Handle &file, std::uint64_t size) {
    const Try saving = lock(file, savingByte, true, saveMilliseconds(size));
    if (saving == Try::busy)
        return Lock::notGot;
    if (saving == Try::unsupported)
        return Lock::overReaders;
    return lock(file, readingByte, true, momentMilliseconds) == Try::held ? Lock::held
                                                                          : Lock::overReaders;
}

void forReading(const Handle &file) {
    lock(file, readingByte, false, momentMilliseconds);
}

} // namespace settings::windows::file_lock

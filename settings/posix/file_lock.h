#pragma once

#include <cstddef>

namespace settings {

// Advisory locks on the open settings file itself (open file description locks), so that two
// programs saving at once drop none of each other's keys. A saver takes the write lock around
// its whole read-modify-write; a reader takes the read lock, so that it never sees an in-place
// rewrite half done. Only a process that may write the file can hold the write lock, so no
// other user who can merely open the folder or read the file can make a save wait for long:
// - a write lock is waited for as long as a save of a file of `size` bytes can take on a slow
//   disk, and then given up on;
// - read locks alone are waited for a moment, and the save then goes on without the lock.
enum class Lock {
    held,        // this process holds the lock until the descriptor is closed
    overReaders, // not held: readers held the file for longer than a moment
    notGot,      // not held: a writer held the file for longer than a save can take
};

Lock lockForWriting(int fd, std::size_t size);
Lock lockForReading(int fd, std::size_t size);

} // namespace settings

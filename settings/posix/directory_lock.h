#pragma once

#include "settings/posix/descriptor.h"

namespace settings {

// An advisory lock (flock) on the settings file's directory for as long as the object lives:
// exclusive around a save's read-modify-write, so that two programs saving at once drop none of
// each other's keys; shared around the reading at start, so that a reader never sees a save
// rewriting the file in place. Locking the directory leaves no lock file behind, and the lock
// stays the same while the file itself is replaced. The wait is bounded: a lock that another
// process holds for longer (or never lets go) is given up on and the work goes on without it,
// as it must where the directory cannot be opened for reading either.
class DirectoryLock {
public:
    enum class Kind { shared, exclusive };
    DirectoryLock(int directory, Kind kind);

    // The directory opened for reading, or -1.
    int directory() const { return directory_.get(); }

private:
    Descriptor directory_;
};

} // namespace settings

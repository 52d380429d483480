#pragma once

#include "settings/windows/handle.h"

#include <filesystem>

namespace settings::windows {

// A lock that serialises the saves of one settings file between processes: a hidden file beside
// it, "." + the file's name + ".lock", opened by one process at a time (no sharing) and deleted
// by Windows when its handle closes, also when the process dies. A lock file that a power failure
// left behind is taken and deleted the same way. The wait is bounded: a lock held for longer is
// given up on and the work goes on without it, as it must where the folder takes no new file.
class LockFile {
public:
    explicit LockFile(const std::filesystem::path &file);

    bool held() const { return handle_.valid(); }

private:
    Handle handle_;
};

} // namespace settings::windows

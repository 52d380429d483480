#pragma once

#include "settings/windows/handle.h"

#include <filesystem>

namespace settings::windows {

// A lock that serialises the saves of one settings file between processes: a hidden file beside
// it, "." + the file's name + ".lock", opened by one process at a time (no sharing) and deleted
// by Windows when its handle closes, also when the process dies. A lock file that a power failure
// left behind is taken and deleted the same way. The wait is bounded: a lock that another
// process holds for longer than a save can take (a stopped process) is given up on.
class LockFile {
public:
    enum class State {
        held,
        busy,       // another process held it for the whole wait
        unavailable // the folder takes no new file (or is gone): the work goes on without it
    };

    explicit LockFile(const std::filesystem::path &file);

    State state() const { return state_; }

private:
    Handle handle_;
    State state_ = State::unavailable;
};

} // namespace settings::windows

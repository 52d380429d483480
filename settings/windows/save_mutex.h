#pragma once

#include <cstdint>
#include <filesystem>
#include <windows.h>

namespace settings::windows {

// Serialises the saves of one settings file by its final path (links resolved), across the
// user's processes in every session. The lock on the file itself cannot do that alone: a new
// file can take the old one's name only once every handle of the old one is closed, its lock's
// handle too, and in that moment another saver could read the old text. A named mutex lives in
// no folder and Windows releases it when its process dies, so nothing can go stale. One that
// another user made first is ignored rather than waited for: nobody else can hold up a save.
class SaveMutex {
public:
    enum class State {
        held,
        busy,       // another saver held it for as long as a save of the file can take
        unavailable // none could be had, or another user's: the save goes on without it
    };

    // Waits as long as a save of a file of `size` bytes can take on a slow disk.
    SaveMutex(const std::filesystem::path &finalPath, std::uint64_t size);
    ~SaveMutex();
    SaveMutex(const SaveMutex &) = delete;
    SaveMutex &operator=(const SaveMutex &) = delete;

    State state() const { return state_; }

private:
    HANDLE mutex_ = nullptr;
    State state_ = State::unavailable;
};

} // namespace settings::windows

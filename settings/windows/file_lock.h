#pragma once

#include "settings/windows/handle.h"

#include <cstdint>

// Locks on the open settings file itself (LockFileEx), on two bytes far beyond any text that the
// file can hold, so that they never stand in the way of reading or writing its text. Windows
// releases them when the handle closes, also when the process dies: nothing is left to go stale.
// - The saving byte: a saver holds it for its whole read-modify-write, so that two programs
//   saving at once drop none of each other's keys. It is waited for as long as a save of a file
//   of `size` bytes can take on a slow disk (two seconds and a second per 20 MB), and then given
//   up on: the save is refused rather than made over the other one.
// - The reading byte: a saver holds it alone, a reader shares it, so that a start never reads an
//   in-place rewrite half done. Either waits for it half a second at most, and then goes on
//   without it.
namespace settings::windows::file_lock {

enum class Lock {
    held,        // both bytes held until the handle closes
    overReaders, // the saving byte held; readers held the reading byte for longer than a moment
    notGot,      // another saver held the saving byte for longer than a save can take
};

// How long another saver may hold a file of `size` bytes: a save at 20 MB/s, the pace of a slow
// memory stick, and two seconds more.
DWORD saveMilliseconds(std::uint64_t size);

Lock forWriting(const Handle &file, std::uint64_t size);

// The reading byte shared, where it can be had within half a second.
void forReading(const Handle &file);

} // namespace settings::windows::file_lock

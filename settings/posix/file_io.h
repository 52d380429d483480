#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Plain system calls on an open file: the C++ streams would set up their locale machinery at
// start-up just to read one small file.
namespace settings::file_io {

// The largest settings file that is read: a quarter of the machine's memory and at most 1 GiB.
// A longer one (a sparse file of 64 GB, say) cannot be held in memory while it is edited.
std::size_t largestFile();

// Reads `size` bytes at `offset` into `data`, fewer where the file ends first; how many that
// gave, or nothing on a read error.
std::optional<std::size_t> readAt(int fd, char *data, std::size_t size, off_t offset);

// The whole of an open regular file, or nothing on a read error or when it reaches
// largestFile(). The text has `room` bytes to spare, so that it can grow a little without being
// copied.
std::optional<std::string> readAll(int fd, std::size_t room = 0);

// Writes all of `content` at `offset`; false on any failure.
bool writeAt(int fd, std::string_view content, off_t offset);

} // namespace settings::file_io

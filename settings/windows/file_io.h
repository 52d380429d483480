#pragma once

#include "settings/windows/handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing an open file through Windows' own calls.
namespace settings::windows::file_io {

// The largest settings file that is read: a quarter of the machine's memory and at most 1 GiB.
std::uint64_t largestFile();

// The whole content of a regular file on disk, or nothing on a read error, for any other kind of
// file or when the file is larger than largestFile().
std::optional<std::string> readAll(const Handle &file);

// Writes all of `content` at `offset`; false on any failure.
bool writeAt(const Handle &file, std::string_view content, std::uint64_t offset);

// Cuts or extends the file to `size` bytes.
bool resize(const Handle &file, std::uint64_t size);

// Rewrites the open file to hold `content`, where no new file can take its place. This cannot be
// atomic; it comes as close as it can: the new size is reserved before the first byte changes
// where the file system can (a full disk then leaves the file as it was), only the bytes from
// the first one that differs are written, in one call, the length is cut right after, and where
// writing, cutting or flushing fails the old bytes are written back. False when the file was not
// rewritten and holds its old bytes.
bool rewriteInPlace(const Handle &file, std::string_view content);

} // namespace settings::windows::file_io

#pragma once

#include <string_view>

namespace settings {

// Rewrites the open regular file `fd` to hold `content`, where the directory takes no new file.
// This cannot be atomic; it comes as close as it can:
// - Only the bytes from the first one that differs are written, in one call, so that a crash
//   can tear at most what a single write and the cut of the length leave between them.
// - The whole new size is reserved before the first byte changes; where it cannot be had, the
//   file is left as it was.
// - Where writing, cutting or flushing fails, the old bytes are written back.
// False when the file was not rewritten and holds its old bytes.
bool rewriteInPlace(int fd, std::string_view content);

} // namespace settings

#pragma once

#include <string_view>

namespace settings {

// Rewrites the regular file open as `reader` and as `writer` (two descriptors of the same file)
// to hold `content`, where it cannot be replaced by a new file. This cannot be atomic; it comes as
// close as it can:
// - Only the bytes from the first one that differs are written, in one call, so that a kill can
//   tear the file only between that write and the cut of a file that got shorter.
// - The whole new size is reserved first where the file system can (a full disk then refuses
//   the save before a byte changes).
// - Where writing, cutting or flushing fails, the old bytes are written back.
// False when the file was not rewritten and holds its old bytes.
bool rewriteInPlace(int reader, int writer, std::string_view content);

} // namespace settings

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reading and replacing a small file so that a crash or a full disk never leaves it half
// written.
namespace settings::safe_file {

// The file's bytes, or nothing when it is missing, is not a regular file or cannot be read.
std::optional<std::string> read(const std::filesystem::path &path);

// Why a write was refused; the file is as it was.
class Refused : public std::exception {};

// Where writes to `path` land: symbolic links followed to their final target, which may not
// exist yet.
std::filesystem::path writeTarget(const std::filesystem::path &path);

// Checks that `path` (a write target) may be written: a directory that exists, and a regular
// file with a write permission that this process holds, when the file exists. Gives the current
// bytes; throws Refused.
std::string contentForUpdate(const std::filesystem::path &path);

// Replaces the file's content: a temporary file beside it is written, flushed to disk and
// renamed over it, keeping the file's permissions. Where the directory takes no new file but the
// file itself is writable, the file is rewritten in place. Throws Refused.
void replace(const std::filesystem::path &path, std::string_view content);

} // namespace settings::safe_file

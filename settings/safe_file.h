#pragma once

#include "settings/directory_lock.h"
#include "settings/file_location.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Reading the settings file, and replacing it so that a crash or a full disk never leaves it half
// written, no other user sees its content early, and no planted link redirects the write.
namespace settings::safe_file {

// The file's bytes, or nothing when it is missing, is not a regular file, cannot be read, is too
// large to hold in memory or lies behind a link that may not be followed.
std::optional<std::string> read(const std::filesystem::path &path);

// Why a write was refused; the file is as it was.
class Refused : public std::exception {};

// One save: the file located (links followed as FileLocation allows) and its directory locked
// from construction to destruction. Leftovers of earlier saves of the file that were interrupted
// are removed at the start.
class Save {
public:
    // Throws Refused when the path leads nowhere that may be written.
    explicit Save(const std::filesystem::path &path);

    // The current bytes, empty when the file does not exist yet. Throws Refused unless this
    // process may write the file: a regular file with a write permission that it holds, not
    // too large to read.
    std::string content();

    // Replaces the content: a new file beside it, made with the file's mode and owner before
    // its first byte, written, flushed to disk and renamed over it. Where the directory takes no
    // new file (or, in a sticky directory, refuses the rename over another user's file), the
    // file is rewritten in place, which cannot be atomic. Throws Refused.
    void replace(std::string_view content);

private:
    FileLocation location_;
    DirectoryLock lock_;
};

} // namespace settings::safe_file

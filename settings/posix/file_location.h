#pragma once

#include "settings/posix/descriptor.h"

#include <filesystem>
#include <optional>
#include <string>

namespace settings {

// Where a file lies: its directory, held open, and its name there, with every symbolic link on
// the way followed. A link is followed only where the kernel's "protected_symlinks" rule would
// follow it, whether or not that rule is switched on: in a sticky, world-writable directory
// (like /tmp) only a link of this process's user or of the directory's owner, so that another
// user cannot plant a link that sends a write elsewhere. The file itself need not exist; it is
// then created under this name.
struct FileLocation {
    Descriptor directory; // opened only as a place (O_PATH): for the *at calls
    std::string name;

    // Nothing when the path leads nowhere: a link the rule forbids, a loop of links, a missing
    // directory or one that cannot be searched.
    static std::optional<FileLocation> of(const std::filesystem::path &path);
};

} // namespace settings

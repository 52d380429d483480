#pragma once

#include "settings/posix/file_location.h"

#include <string_view>

namespace settings {

// Replaces the file at `at`, open as `old`, by a new file beside it that holds `content`: made
// under a fresh name (O_EXCL, so that no link can redirect it) for this user alone, given the
// old file's owner, group, extended attributes (its ACL among them) and mode before its first
// byte, flushed to disk and renamed over the old one. A crash or a full disk leaves the old file
// byte for byte, or the new one.
//
// False, with nothing left behind, where the new file could not be the old one's equal or could
// not take its place: a file with other hard links, an owner or group or attribute that this
// user cannot give, a file system without permissions (FAT), an append-only directory, a file
// mounted on its own (which cannot be renamed over), a full disk. The file must then be
// rewritten in place. `directory` is the directory opened for reading, or -1; `locked` tells
// whether this save holds the file's lock.
bool replaceWithNewFile(const FileLocation &at, int old, std::string_view content, int directory,
                        bool locked);

// The prefix of the new file's name: "." + the file's name + "."; the rest is "new-" and the
// user's id while the save holds the lock, otherwise the saving process's id, "." and a random
// number.
std::string newFilePrefix(const std::string &name);

} // namespace settings

#pragma once

#include "settings/windows/handle.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace settings::windows {

enum class NewFileOutcome {
    replaced,
    inPlace, // no new file can be the old one's equal or take its place: rewrite it in place
    refused,
};

// Replaces the file at `file` (its final path, links resolved), open as `old`, by a new file
// beside it that holds `content`: made under a fresh name and held open by this process alone
// until it has taken the old one's name, given the old file's attributes, owner and access list
// before its first byte, written, flushed to disk and renamed over the old one in one step
// (MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A crash leaves the old
// file byte for byte, or the new one. Windows lets a file take the name of another only once no
// handle of that one is open: `old` is closed just before the rename, and a reader that holds
// the file for a moment is waited for, half a second at most.
//
// inPlace, with nothing left behind, where the folder takes no new file, the disk has no room for
// a second copy, the old file's owner or access list cannot be given, or the old file stays open
// elsewhere; `old` may then be closed.
NewFileOutcome replaceWithNewFile(const std::filesystem::path &file, Handle &old,
                                  std::string_view content);

// The prefix of a new file's name: "." + the file's name + "."; the rest is the saving process's
// id, "." and a random number.
std::wstring newFilePrefix(const std::filesystem::path &file);

} // namespace settings::windows

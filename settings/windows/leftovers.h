#pragma once

#include <filesystem>

namespace settings::windows {

// Removes from the settings file's folder what interrupted saves left there, trusting no process
// id (ids come again after a restart): this file's new files (newFilePrefix, then digits, ".",
// digits) that no process holds open any more; the zero-byte "rfXXXX.tmp" files that earlier
// versions' ReplaceFileW left; and the lock file of earlier versions ("." + the file's name +
// ".lock"), empty. Each is taken only when it opens for this process alone, so that no file in
// use goes; folders and links are never taken.
void removeLeftovers(const std::filesystem::path &file);

} // namespace settings::windows

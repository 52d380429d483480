#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The operating system's side of the settings file: reading it, and replacing it so that a crash
// or a full disk never leaves it half written, no other user sees its content early, and no
// planted link redirects the write. Each operating system has its own implementation of this
// one interface (posix/, windows/).
namespace settings::file_system {

// The process's working directory, whatever the encoding of its name; empty when it cannot be
// had (removed, or beyond reach).
std::filesystem::path workingDirectory();

// The path as the program's messages show it, in UTF-8: Windows' UTF-16 names converted, a POSIX
// path's bytes as they are.
std::string nameOf(const std::filesystem::path &path);

// Makes the user's own settings folder the working directory: $XDG_CONFIG_HOME/felvora, or
// ~/.config/felvora where XDG_CONFIG_HOME is unset or not absolute (on Windows
// %APPDATA%\Felvora), making the missing folders for the user alone. The folder and the one
// above it are used only when they are the user's own, not links, and not writable by other
// users: otherwise another user could have made them, and so decide where the settings go.
// Nothing on success, otherwise the one-line reason.
std::optional<std::string> enterConfigFolder();

// The file's bytes, or nothing when it is missing, is not a regular file, cannot be read, is too
// large to hold in memory or lies behind a link that may not be followed.
std::optional<std::string> read(const std::filesystem::path &path);

// Why a write was refused; the file is as it was.
class Refused : public std::exception {};

// One save: the file located, opened and locked from construction to destruction, so that two
// programs saving at once drop none of each other's keys; another user who can merely open the
// folder or read the file cannot hold it up for more than a moment. Leftovers of earlier saves
// of the file that were interrupted are removed at the start.
class Save {
public:
    // Throws Refused when the path leads nowhere that may be written, or when another saver
    // holds the file for longer than a save of it can take (a stopped process): refused rather
    // than saved over the other save.
    explicit Save(const std::filesystem::path &path);
    ~Save();
    Save(const Save &) = delete;
    Save &operator=(const Save &) = delete;

    // The current bytes, empty when the file does not exist yet. Throws Refused unless this
    // process may write the file: a regular file with a write permission that it holds, not
    // too large to read.
    std::string content();

    // Replaces the content: a new file beside it that keeps the old one's owner, group, access
    // and attributes, written, flushed to disk and put in its place. Where no new file can be
    // the old one's equal or take its place, the file is rewritten in place, which cannot be
    // atomic. Throws Refused, also where the process may not make a file that long.
    void replace(std::string_view content);

private:
    struct Platform; // the open directory, the lock and whatever else the system needs
    std::unique_ptr<Platform> platform_;
};

} // namespace settings::file_system

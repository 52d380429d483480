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

// Makes the user's own settings folder the working directory, making it where it is missing:
// nothing when that worked, otherwise why not, in one line.
std::optional<std::string> enterConfigFolder();

// The file's bytes, or nothing when it is missing, is not a regular file, cannot be read, is too
// large to hold in memory or lies behind a link that may not be followed.
std::optional<std::string> read(const std::filesystem::path &path);

// Why a write was refused; the file is as it was.
class Refused : public std::exception {};

// One save: the file located and its directory locked from construction to destruction, so that
// two programs saving at once drop none of each other's keys. Leftovers of earlier saves of the
// file that were interrupted are removed at the start.
class Save {
public:
    // Throws Refused when the path leads nowhere that may be written.
    explicit Save(const std::filesystem::path &path);
    ~Save();
    Save(const Save &) = delete;
    Save &operator=(const Save &) = delete;

    // The current bytes, empty when the file does not exist yet. Throws Refused unless this
    // process may write the file: a regular file with a write permission that it holds, not
    // too large to read.
    std::string content();

    // Replaces the content: a new file beside it that keeps the old one's owner and access,
    // written, flushed to disk and put in its place. Where the directory takes no new file, the
    // file is rewritten in place, which cannot be atomic. Throws Refused.
    void replace(std::string_view content);

private:
    struct Platform; // the open directory, the lock and whatever else the system needs
    std::unique_ptr<Platform> platform_;
};

} // namespace settings::file_system

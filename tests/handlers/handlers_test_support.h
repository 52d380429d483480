// Helpers shared by the handlers' tests: a fresh working directory, file bytes (the settings
// tests' own helpers), and the saves that reach a file, counted as the file system reports them.
#pragma once

#include "settings_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace handlers_test {

namespace fs = std::filesystem;

using settings_test::bytesOf;
using settings_test::writeBytes;

// A fresh, empty folder made the working directory while the object lives, as a user's folder
// without a settings file; the previous working directory is current again afterwards.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous_(fs::current_path()) { fs::current_path(path()); }
    TemporaryWorkingDirectory(const TemporaryWorkingDirectory &) = delete;
    TemporaryWorkingDirectory &operator=(const TemporaryWorkingDirectory &) = delete;
    ~TemporaryWorkingDirectory() {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::permissions(settingsPath(), fs::perms::owner_all, ignored); // a read-only file too
    }

    const fs::path &path() const { return folder_.path(); }
    fs::path settingsPath() const { return path() / "Felvora.ini"; }

private:
    fs::path previous_;
    settings_test::TemporaryFolder folder_;
};

// Counts, from its making to the call of saves(), how often a new file took the given name in the
// folder: each save of a file that its owner writes puts a new file in the old one's place (the
// lock on the file itself is opened for writing, so a finished write says nothing).
class SavesWatch {
public:
    SavesWatch(const fs::path &folder, std::string name)
        : name_(std::move(name)), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO) < 0)
            std::abort();
    }
    SavesWatch(const SavesWatch &) = delete;
    SavesWatch &operator=(const SavesWatch &) = delete;
    ~SavesWatch() { close(fd_); }

    int saves() const {
        int count = 0;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (const char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->len && name_ == event->name)
                    ++count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    std::string name_;
    int fd_;
};

} // namespace handlers_test

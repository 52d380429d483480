// Helpers shared by the form's tests: a view of the form over a table instead of a window, a
// fresh working directory, file bytes (the settings tests' own helpers) and, where the system
// reports it, the saves that reach a file.
#pragma once

#include "handlers/view.h"
#include "tests/settings/settings_test_support.h"

#ifndef _WIN32
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace handlers_test {

namespace fs = std::filesystem;
namespace layout = handlers::layout;

using settings_test::bytesOf;
using settings_test::TemporaryFolder;
using settings_test::writeBytes;

// The form's view as a table: each control's text and whether it is enabled, what was selected,
// the error boxes and lines shown, the window's place.
class FakeView : public handlers::View {
public:
    std::string textOf(layout::Control control) const override { return texts[control]; }
    void showText(layout::Control control, std::string_view text) override {
        texts[control] = text;
        selected = layout::controlCount; // a new text has nothing selected
    }
    void selectWhole(layout::Control control) override { selected = control; }
    void enableControl(layout::Control control, bool enabled) override {
        this->enabled[control] = enabled;
    }
    bool controlEnabled(layout::Control control) const override { return enabled[control]; }
    bool listOpen() const override { return aListOpen; }
    void showFailure(std::string_view message) override { failures.emplace_back(message); }
    void printLine(std::string_view line) override { lines.emplace_back(line); }
    std::string separator() const override { return decimalSeparator; }
    handlers::Position windowPosition() const override { return position; }
    void placeWindow(handlers::Position where) override { position = where; }

    std::array<std::string, layout::controlCount> texts;
    std::array<bool, layout::controlCount> enabled{};
    layout::Control selected = layout::controlCount; // whose whole text is selected
    bool aListOpen = false;
    std::string decimalSeparator = ",";
    handlers::Position position;
    std::vector<std::string> failures; // the error boxes' messages
    std::vector<std::string> lines;    // the lines for whoever started the program
};

// A file or folder made read-only, as a user's file that the program may not write.
inline void makeReadOnly(const fs::path &path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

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
        fs::permissions(settingsPath(), fs::perms::all, ignored); // a read-only file too
    }

    const fs::path &path() const { return folder_.path(); }
    fs::path settingsPath() const { return path() / "Felvora.ini"; }

private:
    fs::path previous_;
    TemporaryFolder folder_;
};

#ifndef _WIN32
// Counts, from its making to the call of saves(), how often a new file took the given name in the
// folder: each save of a file that its owner writes puts a new file in the old one's place (the
// lock on the file itself is opened for writing, so a finished write says nothing). Linux only:
// inotify reports the renames at once.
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
#endif

} // namespace handlers_test

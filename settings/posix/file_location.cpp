/*
 * Walks a path one component at a time from the root or the working directory, holding the
 * directory reached so far as an open descriptor. Components still to visit wait on a stack, and a
 * link's target is pushed on top, so it is resolved before the rest of the path. The walk succeeds
 * at the last component, handing over the open directory with that name.
 */
#include "settings/posix/file_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace settings {

namespace {

// The same limit on links in one path as the kernel's own.
constexpr int mostLinks = 40;

// The path's components in reverse order, so that the next one is at the back.
void pushComponents(std::vector<std::string> &pending, const std::filesystem::path &path) {
    std::vector<std::string> components;
    for (const auto &component : path.relative_path())
        components.push_back(component.native());
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

Descriptor startOf(const std::filesystem::path &path) {
    return Descriptor(::open(path.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool mayFollow(const struct stat &directory, const struct stat &link) {
    const bool stickyWorldWritable =
        (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
    return !stickyWorldWritable || link.st_uid == ::geteuid() || link.st_uid == directory.st_uid;
}

// The empty name makes readlinkat read the very link that the descriptor holds. A target that is
// too long is cut without an error, so a result that fills the buffer is read again with twice the
// room.
std::optional<std::string> linkTarget(int link) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

} // namespace

std::optional<FileLocation> FileLocation::of(const std::filesystem::path &path) {
    if (path.empty() || !path.has_filename())
        return std::nullopt;
    Descriptor directory = startOf(path);
    std::vector<std::string> pending;
    pushComponents(pending, path);
    int links = 0;
    while (directory.valid() && !pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (name.empty() || name == ".")
            continue;
        // Taken after the pop, so it also holds for the end of a link's target when the link
        // itself came last.
        const bool last = pending.empty();
        Descriptor entry(::openat(directory.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info = {};
        if (!entry.valid() || ::fstat(entry.get(), &info) != 0) {
            if (last && errno == ENOENT && name != "..")
                return FileLocation{std::move(directory), name};
            return std::nullopt;
        }
        if (S_ISLNK(info.st_mode)) {
            struct stat directoryInfo = {};
            if (++links > mostLinks || ::fstat(directory.get(), &directoryInfo) != 0 ||
                !mayFollow(directoryInfo, info))
                return std::nullopt;
            const auto target = linkTarget(entry.get());
            if (!target || target->empty())
                return std::nullopt;
            const std::filesystem::path next(*target);
            // A relative target continues from the directory that holds the link: with b pending,
            // a link to ../x leaves .., x, b to visit.
            if (next.is_absolute())
                directory = startOf(next);
            pushComponents(pending, next);
            continue;
        }
        if (last && name != "..")
            return FileLocation{std::move(directory), name};
        if (!S_ISDIR(info.st_mode))
            return std::nullopt;
        directory = std::move(entry);
    }
    // Also reached when the path ends in a step such as .. that leaves no file name.
    return std::nullopt;
}

} // namespace settings

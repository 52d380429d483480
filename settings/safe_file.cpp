#include "settings/safe_file.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace settings::safe_file {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string temporaryName(const fs::path &target) {
    static std::mt19937_64 generator{std::random_device{}()};
    std::string name = ".";
    name.append(target.filename().string()).append(".").append(std::to_string(::getpid()));
    name.append(".").append(std::to_string(generator() % 1000000000));
    return name;
}

void syncDirectory(const fs::path &directory) {
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// Rewrites the file itself: not proof against a crash, but the only way where the directory
// refuses new files.
void rewriteInPlace(const fs::path &path, std::string_view content) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0 || !writeAll(fd.get(), content) ||
        ::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0 || ::fsync(fd.get()) != 0 ||
        !fd.close())
        throw Refused();
}

} // namespace

std::optional<std::string> read(const fs::path &path) {
    // Plain system calls: the C++ streams would set up their locale machinery at start-up just
    // to read one small file. Non-blocking, so that a named pipe in the file's place cannot hold
    // up the start waiting for a writer; it is then turned away as not a regular file.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

fs::path writeTarget(const fs::path &path) {
    fs::path target = path;
    std::error_code error;
    // The same limit on links in a row as the system's own.
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++links) {
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

std::string contentForUpdate(const fs::path &path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        std::error_code error;
        if (errno != ENOENT ||
            !fs::is_directory(path.parent_path().empty() ? "." : path.parent_path(), error))
            throw Refused();
        return {};
    }
    // A file without any write permission is read-only, for root as well.
    if (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
        throw Refused();
    auto content = read(path);
    if (!content)
        throw Refused();
    return *content;
}

void replace(const fs::path &path, std::string_view content) {
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    const fs::path directory = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const fs::path temporary = directory / temporaryName(path);

    // The permissions 0666 less the umask, as for any new file; an existing file's own below.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (exists && (errno == EACCES || errno == EPERM)) {
            rewriteInPlace(path, content);
            return;
        }
        throw Refused();
    }
    const auto discard = [&] {
        ::unlink(temporary.c_str());
        throw Refused();
    };
    if (exists) {
        ::fchmod(fd.get(), info.st_mode & 07777);
        [[maybe_unused]] const int owner = ::fchown(fd.get(), info.st_uid, info.st_gid);
    }
    if (!writeAll(fd.get(), content) || ::fsync(fd.get()) != 0 || !fd.close())
        discard();
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        discard();
    syncDirectory(directory);
}

} // namespace settings::safe_file

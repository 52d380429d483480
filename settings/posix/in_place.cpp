#include "settings/posix/in_place.h"

#include "settings/posix/file_io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// Where the file's bytes first differ from `content`: the file's size or the content's, where
// one starts the other.
std::optional<std::size_t> firstDifference(int fd, std::string_view content, std::size_t size) {
    std::string chunk(65536, '\0');
    const std::size_t common = std::min(size, content.size());
    for (std::size_t position = 0; position < common;) {
        const auto got =
            file_io::readAt(fd, chunk.data(), std::min(chunk.size(), common - position),
                            static_cast<off_t>(position));
        if (!got || *got == 0)
            return std::nullopt;
        const std::string_view read(chunk.data(), *got);
        const auto mismatch = std::mismatch(read.begin(), read.end(), content.begin() + position);
        if (mismatch.first != read.end())
            return position + static_cast<std::size_t>(mismatch.first - read.begin());
        position += read.size();
    }
    return common;
}

// Space for the bytes past the old end, taken without changing the file's length, so that a
// full disk refuses the save before a byte changes. False only when the file system has the
// call and refuses it; where it has none, the write itself meets a full disk.
bool reserve(int fd, std::size_t oldSize, std::size_t newSize) {
    if (newSize <= oldSize)
        return true;
    int result;
    do
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(oldSize),
                             static_cast<off_t>(newSize - oldSize));
    while (result != 0 && errno == EINTR);
    return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

} // namespace

bool rewriteInPlace(int reader, int fd, std::string_view content) {
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const auto oldSize = static_cast<std::size_t>(info.st_size);
    const auto first = firstDifference(reader, content, oldSize);
    if (!first)
        return false;
    if (*first == oldSize && oldSize == content.size())
        return ::fsync(fd) == 0;
    // The old bytes that will be overwritten, to put back where the write fails.
    std::string old(oldSize - *first, '\0');
    const auto got = file_io::readAt(reader, old.data(), old.size(), static_cast<off_t>(*first));
    if (!got || *got != old.size() || !reserve(fd, oldSize, content.size()))
        return false;
    // Every changed byte in one write, and the length cut right after it, before the flush: a
    // kill can then tear the file only in the moment between these two calls.
    if (file_io::writeAt(fd, content.substr(*first), static_cast<off_t>(*first)) &&
        (content.size() >= oldSize || ::ftruncate(fd, static_cast<off_t>(content.size())) == 0) &&
        ::fsync(fd) == 0)
        return true;
    file_io::writeAt(fd, old, static_cast<off_t>(*first));
    [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(oldSize));
    ::fsync(fd);
    return false;
}

} // namespace settings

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
    std::size_t position = 0;
    const std::size_t common = std::min(size, content.size());
    while (position < common) {
        const std::size_t want = std::min(chunk.size(), common - position);
        const ssize_t got = ::pread(fd, chunk.data(), want, static_cast<off_t>(position));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        const std::string_view read(chunk.data(), static_cast<std::size_t>(got));
        const std::string_view expected = content.substr(position, read.size());
        const auto mismatch = std::mismatch(read.begin(), read.end(), expected.begin());
        if (mismatch.first != read.end())
            return position + static_cast<std::size_t>(mismatch.first - read.begin());
        position += read.size();
    }
    return common;
}

enum class Reservation { made, unsupported, refused };

// Space for the bytes past the old end, taken without changing the file's length, so that a
// crash right after leaves the file as it was.
Reservation reserve(int fd, std::size_t oldSize, std::size_t newSize) {
    if (newSize <= oldSize)
        return Reservation::made;
    const auto offset = static_cast<off_t>(oldSize), length = static_cast<off_t>(newSize - oldSize);
    int result;
    do
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Reservation::made;
    return errno == EOPNOTSUPP || errno == ENOSYS ? Reservation::unsupported : Reservation::refused;
}

} // namespace

bool rewriteInPlace(int fd, std::string_view content) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const auto oldSize = static_cast<std::size_t>(info.st_size);
    const auto first = firstDifference(fd, content, oldSize);
    if (!first)
        return false;
    if (*first == oldSize && oldSize == content.size())
        return ::fsync(fd) == 0;
    // The old bytes that will be overwritten, to put back where the write fails.
    std::string old(oldSize - *first, '\0');
    for (std::size_t got = 0; got < old.size();) {
        const ssize_t n =
            ::pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(*first + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    const auto restore = [&] {
        file_io::writeAt(fd, old, static_cast<off_t>(*first));
        [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(oldSize));
        ::fsync(fd);
        return false;
    };
    std::size_t end = content.size();
    switch (reserve(fd, oldSize, content.size())) {
    case Reservation::refused:
        return restore();
    case Reservation::unsupported:
        // Where the file system makes no reservations, the bytes past the old end are written
        // first: a full disk then fails them before an old byte changes.
        if (!file_io::writeAt(fd, content.substr(oldSize), static_cast<off_t>(oldSize)))
            return restore();
        end = oldSize;
        break;
    case Reservation::made:
        break;
    }
    // The length is cut right after the write, before the flush: a kill can then tear the file
    // only in the moment between these two calls. The old bytes are at hand, so a failure of
    // the flush can still put them back.
    if (!file_io::writeAt(fd, content.substr(*first, end - *first), static_cast<off_t>(*first)) ||
        (content.size() < oldSize && ::ftruncate(fd, static_cast<off_t>(content.size())) != 0) ||
        ::fsync(fd) != 0)
        return restore();
    return true;
}

} // namespace settings

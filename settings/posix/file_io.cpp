/*
 * Reads and writes at explicit offsets, so the descriptor's own file position is neither used nor
 * moved. Both transfer loops repeat a call that a signal interrupted and go on after a partial
 * one. readAll takes its bound from largestFile and its first buffer from fstat, then relies on
 * readAt's short count to find the end.
 */
#include "settings/posix/file_io.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace settings::file_io {

std::size_t largestFile() {
    constexpr std::size_t oneGiB = std::size_t{1} << 30;
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return oneGiB;
    // Dividing first keeps the product small: 1000000 pages of 4096 bytes give 250000 * 4096 =
    // 1024000000, just under the cap of 1073741824.
    return std::min(oneGiB,
                    static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize));
}

std::optional<std::size_t> readAt(int fd, char *data, std::size_t size, off_t offset) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

std::optional<std::string> readAll(int fd, std::size_t room) {
    struct stat info = {};
    const std::size_t largest = largestFile();
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) >= largest)
        return std::nullopt;
    // One byte more than the size, so that a file that grew meanwhile shows.
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size) + 1 + room);
    content.resize(static_cast<std::size_t>(info.st_size) + 1);
    for (std::size_t got = 0;;) {
        const auto n =
            readAt(fd, content.data() + got, content.size() - got, static_cast<off_t>(got));
        if (!n)
            return std::nullopt;
        got += *n;
        // A 10-byte file gets an 11-byte buffer, so a count of 10 proves the end was reached. A
        // full buffer means more may follow: it doubles and reading resumes at got.
        if (got < content.size()) {
            content.resize(got);
            return content;
        }
        if (content.size() >= largest)
            return std::nullopt;
        content.resize(std::min(largest, content.size() * 2));
    }
}

bool writeAt(int fd, std::string_view content, off_t offset) {
    while (!content.empty()) {
        const ssize_t written = ::pwrite(fd, content.data(), content.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as failure too, since retrying might never end.
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

} // namespace settings::file_io

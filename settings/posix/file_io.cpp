#include "settings/posix/file_io.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace settings::file_io {

std::size_t largestFile() {
    constexpr std::size_t oneGiB = std::size_t{1} << 30;
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return oneGiB;
    return std::min(oneGiB,
                    static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize));
}

std::optional<std::string> readAll(int fd, std::size_t sizeHint, std::size_t largest) {
    if (sizeHint > largest)
        return std::nullopt;
    std::string content(sizeHint, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == content.size()) {
            if (content.size() >= largest)
                return std::nullopt;
            content.resize(std::min(largest, std::max<std::size_t>(65536, content.size() * 2)));
        }
        const ssize_t n =
            ::pread(fd, content.data() + got, content.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    return content;
}

bool writeAt(int fd, std::string_view content, off_t offset) {
    while (!content.empty()) {
        const ssize_t written = ::pwrite(fd, content.data(), content.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

} // namespace settings::file_io

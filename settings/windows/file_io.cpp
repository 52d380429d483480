/*
 * Reads and rewrites an open file at explicit offsets, without relying on the handle's file
 * position. rewriteInPlace ties the parts together: readAll fetches the old bytes, which serve
 * both to find the first difference and to undo a failed write, then reserve, writeAt and resize
 * act in that order. The handle stays open for the caller.
 */
#include "settings/windows/file_io.h"

#include <algorithm>

namespace settings::windows::file_io {

namespace {

bool readAt(const Handle &file, char *into, DWORD size, std::uint64_t offset, DWORD &got) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    got = 0;
    // With an OVERLAPPED, a read at the end of the file can fail with ERROR_HANDLE_EOF; that
    // counts as success with `got` at 0, which ends the loop in readAll.
    return ::ReadFile(file.get(), into, size, &got, &at) != 0 ||
           ::GetLastError() == ERROR_HANDLE_EOF;
}

// Space for the bytes past the old end, taken without changing the file's length, so that a full
// disk refuses the save before a byte changes. False only where the file system has the call and
// finds no room; where it has none (Wine), the write itself meets a full disk and the old bytes
// are put back.
bool reserve(const Handle &file, std::uint64_t oldSize, std::uint64_t newSize) {
    // Only growth goes on: an allocation size below the file's length would cut the file.
    if (newSize <= oldSize)
        return true;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(newSize);
    if (::SetFileInformationByHandle(file.get(), FileAllocationInfo, &allocation,
                                     sizeof allocation))
        return true;
    const DWORD error = ::GetLastError();
    return error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL;
}

} // namespace

std::uint64_t largestFile() {
    constexpr std::uint64_t oneGiB = std::uint64_t{1} << 30;
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (!::GlobalMemoryStatusEx(&memory) || memory.ullTotalPhys == 0)
        return oneGiB;
    // With 2 GiB of memory the limit is 512 MiB; from 4 GiB up it stays at 1 GiB.
    return std::min(oneGiB, memory.ullTotalPhys / 4);
}

std::optional<std::string> readAll(const Handle &file) {
    LARGE_INTEGER size{};
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0)
        return std::nullopt;
    const std::uint64_t largest = largestFile();
    // A file of exactly the limit is refused too, so that the extra byte below still fits within
    // it.
    if (static_cast<std::uint64_t>(size.QuadPart) >= largest)
        return std::nullopt;
    // One byte more than the size, to see a file that grew meanwhile.
    std::string content(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t total = 0;
    for (;;) {
        // A 100-byte file gets room for 101: once 100 are in, the next read asks for 1 and gets
        // none. Only a file that grew fills the buffer, which then becomes 65536 bytes.
        if (total == content.size()) {
            if (content.size() >= largest)
                return std::nullopt;
            content.resize(static_cast<std::size_t>(std::min<std::uint64_t>(
                largest, std::max<std::size_t>(65536, content.size() * 2))));
        }
        const auto want =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - total, 1 << 30));
        DWORD got = 0;
        if (!readAt(file, content.data() + total, want, total, got))
            return std::nullopt;
        if (got == 0)
            break;
        total += got;
    }
    content.resize(total);
    return content;
}

bool writeAt(const Handle &file, std::string_view content, std::uint64_t offset) {
    while (!content.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const auto want = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file.get(), content.data(), want, &written, &at) || written == 0)
            return false;
        // A short write is carried on from where it stopped.
        content.remove_prefix(written);
        offset += written;
    }
    return true;
}

bool resize(const Handle &file, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFileInformationByHandle(file.get(), FileEndOfFileInfo, &end, sizeof end) != 0;
}

bool rewriteInPlace(const Handle &file, std::string_view content) {
    const auto old = readAll(file);
    if (!old)
        return false;
    if (*old == content)
        return ::FlushFileBuffers(file.get()) != 0;
    // Old "a=1,b=2" and new "a=1,b=30" first differ at 6, so "30" goes there and the length
    // becomes 8. Where the new text is just the start of the old, no byte is written and only the
    // cut remains.
    const std::size_t first = static_cast<std::size_t>(
        std::mismatch(old->begin(), old->end(), content.begin(), content.end()).first -
        old->begin());
    if (!reserve(file, old->size(), content.size()))
        return false;
    if (writeAt(file, content.substr(first), first) && resize(file, content.size()) &&
        ::FlushFileBuffers(file.get()))
        return true;
    // The undo works from the copy in memory: the old tail first, then the old length, to drop
    // what was written past it. The result is false even when the undo succeeds, as the new
    // content is not in place.
    const std::string_view oldTail = std::string_view(*old).substr(first);
    writeAt(file, oldTail, first);
    resize(file, old->size());
    ::FlushFileBuffers(file.get());
    return false;
}

} // namespace settings::windows::file_io

#include "settings/windows/leftovers.h"

#include "settings/windows/handle.h"
#include "settings/windows/new_file.h"

#include <cwctype>
#include <string_view>

namespace settings::windows {

namespace {

bool allOf(std::wstring_view text, std::wstring_view characters, std::size_t most) {
    return !text.empty() && text.size() <= most &&
           text.find_first_not_of(characters) == std::wstring_view::npos;
}

bool isNewFile(std::wstring_view name, std::wstring_view prefix) {
    if (!name.starts_with(prefix))
        return false;
    const std::wstring_view numbers = name.substr(prefix.size());
    const std::size_t dot = numbers.find(L'.');
    return dot != std::wstring_view::npos && allOf(numbers.substr(0, dot), L"0123456789", 10) &&
           allOf(numbers.substr(dot + 1), L"0123456789", 10);
}

// "rf", one to four hexadecimal digits, ".tmp": the name that ReplaceFileW gives the old file
// while it swaps.
bool isReplaceBackup(std::wstring_view name) {
    constexpr std::wstring_view end = L".tmp";
    if (name.size() < 2 + end.size() || std::towlower(name[0]) != L'r' ||
        std::towlower(name[1]) != L'f' || !name.ends_with(end))
        return false;
    return allOf(name.substr(2, name.size() - 2 - end.size()), L"0123456789abcdefABCDEF", 4);
}

// Deleted only when no other handle of it is open: one that its writer still holds refuses to
// open for one process alone.
void removeUnused(const std::filesystem::path &path) {
    const Handle unused(::CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr));
}

} // namespace

void removeLeftovers(const std::filesystem::path &file) {
    const std::filesystem::path folder = file.parent_path();
    const std::wstring prefix = newFilePrefix(file);
    const std::wstring oldLock = L"." + file.filename().wstring() + L".lock";
    // Only the names that may be leftovers are listed: the folder may be a large one.
    for (const std::wstring &pattern : {prefix + L"*", std::wstring(L"rf*.tmp"), oldLock}) {
        WIN32_FIND_DATAW entry{};
        const HANDLE search = ::FindFirstFileW((folder / pattern).c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            const std::wstring_view name = entry.cFileName;
            const bool empty = entry.nFileSizeLow == 0 && entry.nFileSizeHigh == 0;
            if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
                continue;
            if (isNewFile(name, prefix) || (empty && (isReplaceBackup(name) || name == oldLock)))
                removeUnused(folder / name);
        } while (::FindNextFileW(search, &entry));
        ::FindClose(search);
    }
}

} // namespace settings::windows

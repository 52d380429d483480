/*
 * Makes the settings folder under APPDATA if needed and enters it, so that relative paths resolve
 * there; returns nothing on success, otherwise the reason in UTF-8.
 */
#include "settings/file_system.h"

#include "text/wide.h"

#include <string>
#include <windows.h>

namespace settings::file_system {

namespace fs = std::filesystem;
using text::wide::toUtf8;

std::optional<std::string> enterConfigFolder() {
    std::wstring base(MAX_PATH, L'\0');
    DWORD size =
        ::GetEnvironmentVariableW(L"APPDATA", base.data(), static_cast<DWORD>(base.size()));
    // Too small a buffer yields the size needed including the final null, a fitting one the length
    // without it: 300 characters give 301, then 300.
    if (size >= base.size()) {
        base.resize(size);
        size = ::GetEnvironmentVariableW(L"APPDATA", base.data(), static_cast<DWORD>(base.size()));
    }
    // An unset variable, or one that grew between the two calls, leaves the base empty and is
    // refused below.
    base.resize(size < base.size() ? size : 0);
    if (base.empty() || !fs::path(base).is_absolute())
        return "the user's application data folder (APPDATA) is not set";
    const fs::path folder = fs::path(base) / L"Felvora";
    // Makes one level only; a plain file of that name also passes here and is turned away in the
    // loop.
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return "cannot make the settings folder " + toUtf8(folder.wstring());
    // A link (a junction, say) could lead the settings anywhere: the folder and the one above it
    // must be real folders.
    for (const fs::path &step : {fs::path(base), folder}) {
        const DWORD attributes = ::GetFileAttributesW(step.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return "the settings folder " + toUtf8(step.wstring()) + " is not a real folder";
    }
    if (!::SetCurrentDirectoryW(folder.c_str()))
        return "cannot enter the settings folder " + toUtf8(folder.wstring());
    return std::nullopt;
}

} // namespace settings::file_system

/*
 * Reads a window's text into a buffer with room for the terminating null, then trims it to the
 * characters copied.
 */
#include "win32/text.h"

namespace win32 {

std::wstring windowText(HWND window) {
    std::wstring result(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, result.data(), static_cast<int>(result.size()));
    result.resize(static_cast<std::size_t>(copied));
    return result;
}

} // namespace win32

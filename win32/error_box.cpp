#include "win32/error_box.h"

#include "win32/text.h"

#include <exception>

std::wstring withFullStop(const std::wstring &message) {
    // Every character beyond ASCII has a code-page byte above the full stop's.
    if (message.empty() || message.back() <= L'.')
        return message;
    return message + L'.';
}

void showFailure(HWND owner, std::string_view message) {
    MessageBoxW(owner, withFullStop(text::wide(message)).c_str(), L"Felvora", MB_ICONERROR | MB_OK);
}

bool runHandler(HWND owner, const std::function<void()> &handler) {
    try {
        handler();
        return true;
    } catch (const std::exception &failure) {
        showFailure(owner, failure.what());
    }
    return false;
}

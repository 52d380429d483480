#include "win32/typing.h"

#include "settings/cp1250.h"

#include "win32/subclass.h"

namespace typing {

namespace {

constexpr const wchar_t *subclassKey = L"Felvora.typing";

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::wstring clipboardText(HWND owner) {
    std::wstring result;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return result;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < capacity && chars[length] != L'\0')
                ++length;
            result.assign(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return result;
}

LRESULT CALLBACK shapingProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        // The first half of a pair is dropped and the second becomes the pair's one "?".
        if (isHighSurrogate(c))
            return 0;
        if (c >= L' ' && (isLowSurrogate(c) || !settings::cp1250::canEncode(c)))
            wParam = L'?';
        break;
    }
    case WM_PASTE: {
        const std::wstring pasted = shaped(clipboardText(edit));
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
        return 0;
    }
    case WM_NCDESTROY: {
        const LRESULT result = subclass::callPrevious(subclassKey, edit, message, wParam, lParam);
        subclass::remove(edit, subclassKey);
        return result;
    }
    default:
        break;
    }
    return subclass::callPrevious(subclassKey, edit, message, wParam, lParam);
}

} // namespace

std::wstring shaped(std::wstring_view pasted) {
    const std::size_t lineBreak = pasted.find_first_of(L"\r\n");
    if (lineBreak != std::wstring_view::npos)
        pasted = pasted.substr(0, lineBreak);
    std::wstring result;
    result.reserve(pasted.size());
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        const wchar_t c = pasted[i];
        if (isHighSurrogate(c) && i + 1 < pasted.size() && isLowSurrogate(pasted[i + 1])) {
            result += L'?';
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c) || !settings::cp1250::canEncode(c)) {
            result += L'?';
        } else {
            result += c;
        }
    }
    return result;
}

void shape(HWND edit) {
    subclass::install(edit, shapingProcedure, subclassKey);
}

} // namespace typing

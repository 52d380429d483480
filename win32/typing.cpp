/*
 * Filters what the user puts into an edit control by standing in front of its window procedure.
 * shape stores the limit and installs shapingProcedure, which runs typed characters and pastes
 * through form::typing::accepted. Other messages go on to the earlier procedure. The state sits in
 * two window properties per control, both removed at WM_NCDESTROY.
 */
#include "win32/typing.h"

#include "form/typing.h"
#include "win32/subclass.h"

#include <string>

namespace win32::typing {

namespace {

constexpr const wchar_t *subclassKey = L"Felvora.typing";
constexpr const wchar_t *limitKey = L"Felvora.typingLimit";

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

std::u16string clipboardText(HWND owner) {
    std::u16string result;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return result;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const char16_t *>(GlobalLock(data))) {
            // The block's size bounds the search for the null, so text without a terminator is not
            // read past its end.
            const std::size_t capacity = GlobalSize(data) / sizeof(char16_t);
            std::size_t length = 0;
            while (length < capacity && chars[length] != u'\0')
                ++length;
            result.assign(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return result;
}

// What goes into the box for this insertion, by the form's rule.
std::u16string accepted(HWND edit, std::u16string_view inserted) {
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
    // Takes off the one that shape added: a stored 11 is a limit of 10.
    const int limit = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(edit, limitKey))) - 1;
    // The selection's length goes along because the insertion replaces it: a selection from 2 to 5
    // counts 3.
    return form::typing::accepted(inserted, length, to - from, limit);
}

LRESULT CALLBACK shapingProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        // The first half of a pair is dropped and the second becomes the pair's one "?".
        if (isHighSurrogate(c))
            return 0;
        // Control characters such as backspace skip the rule and reach the edit control unchanged.
        if (c >= L' ') {
            const std::u16string goesIn = accepted(edit, std::u16string(1, c));
            if (goesIn.empty())
                return 0;
            // The message goes on with the shaped character in place of the typed one.
            wParam = goesIn.front();
        }
        break;
    }
    case WM_PASTE: {
        const std::u16string goesIn = accepted(edit, clipboardText(edit));
        // TRUE lets the user undo the paste. Returning 0 without passing WM_PASTE on keeps the
        // control from inserting the raw clipboard text as well.
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(goesIn.c_str()));
        return 0;
    }
    case WM_NCDESTROY: {
        RemovePropW(edit, limitKey);
        // Passed on before remove, which takes away the property that callPrevious reads the
        // earlier procedure from.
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

void shape(HWND edit, int limit) {
    // Kept one above the limit: a missing property reads as noLimit.
    SetPropW(edit, limitKey, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(limit + 1)));
    // Installed after the limit is stored, so the procedure finds it from its first message.
    subclass::install(edit, shapingProcedure, subclassKey);
}

} // namespace win32::typing

/*
 * Asks Windows for the user's decimal separator and converts it to UTF-8, with a point as the
 * fallback.
 */
#include "win32/decimal_separator.h"

#include "win32/text.h"
#include "win32/windows_api.h"

namespace win32 {

std::string decimalSeparator() {
    wchar_t separator[8] = {};
    const int length =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, std::size(separator));
    // The length counts the terminating null: 1 is an empty separator, 0 a failed call.
    if (length <= 1)
        return ".";
    return text::wide::toUtf8(separator);
}

} // namespace win32

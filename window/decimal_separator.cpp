#include "window/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

std::string decimalSeparator() {
    // A locale object of its own, made from the environment as it is now, so that a changed
    // locale is seen; the process's own C locale stays as it is.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (!numeric)
        return ".";
    const char *point = nl_langinfo_l(RADIXCHAR, numeric);
    const std::string separator = point && *point ? point : ".";
    freelocale(numeric);
    return separator;
}

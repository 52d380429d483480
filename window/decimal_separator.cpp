#include "window/decimal_separator.h"

#include <clocale>

std::string decimalSeparator() {
    // Read the environment again, so that a changed locale is seen.
    std::setlocale(LC_NUMERIC, "");
    const std::lconv *conventions = std::localeconv();
    if (!conventions || !conventions->decimal_point || !*conventions->decimal_point)
        return ".";
    return conventions->decimal_point;
}

#pragma once

#include <string>

// The decimal separator of the user's numeric locale (LC_NUMERIC, or LC_ALL or LANG) as the
// environment gives it now: "," under Czech settings. Reads only; sets no locale.
std::string decimalSeparator();

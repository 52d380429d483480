#pragma once

#include <string>

// The decimal separator of the user's numeric locale (LC_NUMERIC): "," under Czech settings.
std::string decimalSeparator();

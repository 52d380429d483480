#pragma once

#include "scoring/decimal_number.h"
#include "scoring/float80.h"

#include <optional>

namespace scoring {

// The extended value nearest to the number, ties to even, computed exactly from all its digits;
// zero (with the number's sign) below half the smallest denormal, nothing beyond the largest
// value.
std::optional<Float80> nearestFloat80(const DecimalNumber &number);

} // namespace scoring

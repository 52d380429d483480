#pragma once

#include "scoring/failure.h"
#include "scoring/program_engine.h"

#include <string>
#include <string_view>

namespace scoring {

// Reads a number text written with the given decimal separator: blanks, an optional sign,
// digits with an optional separator and fraction, an optional exponent, blanks. Gives the
// extended value nearest to the number written, or throws Failure with
// "'<text>' is not a valid floating point value".
Extended StrToFloat(std::string_view text, std::string_view separator);

// Writes the points text: fixed notation with exactly one digit after the separator, or the
// exponent form from 10^10 on. Halves of the last kept digit round away from zero.
std::string FloatToStrF(double value, std::string_view separator);

} // namespace scoring

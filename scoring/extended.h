#pragma once

// Arithmetic in the x87 80-bit extended format, rounding to nearest at every step. A division
// by zero, an invalid operation or an overflow throws scoring::Failure at the step where it
// happens; underflow and inexact results simply round. The checks look at operands and results
// instead of the floating-point status flags, so they hold whatever the compiler's flags and the
// unit's trap mask are.

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Felvora computes in the x87 80-bit extended format: build it for x86 or x86-64, "
              "where long double is that format.");

namespace scoring::extended {

long double add(long double a, long double b);
long double subtract(long double a, long double b);
long double multiply(long double a, long double b);
long double divide(long double a, long double b);
long double squareRoot(long double a);
double toDouble(long double a);

} // namespace scoring::extended

// Amounts are single precision; each formula is evaluated in double and the
// result stored through Store, which refuses what a float cannot hold.
#pragma once

namespace mv {

// Rounds a double result to a stored amount. A NaN, an infinity or a value
// beyond the range of float is an overflow failure.
float Store(double value);

// a / b, with division by zero as a failure.
double Quotient(double a, double b);

}  // namespace mv

/*
 * Both functions throw RunTimeFailure rather than return an infinity or a NaN.
 */
#include "shell/numeric.h"

#include <cmath>

#include "shell/failure.h"

namespace mv {

float Store(double value) {
  if (!std::isfinite(value)) throw RunTimeFailure("Overflow");
  float stored = static_cast<float>(value);
  // A finite double such as 1e39 is still beyond float's range.
  if (!std::isfinite(stored)) throw RunTimeFailure("Overflow");
  return stored;
}

double Quotient(double a, double b) {
  if (b == 0.0) throw RunTimeFailure("Division by zero");
  double q = a / b;
  if (!std::isfinite(q)) throw RunTimeFailure("Overflow");
  return q;
}

}  // namespace mv

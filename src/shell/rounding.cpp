#include "shell/rounding.h"

#include <cmath>

#include "shell/numeric.h"

namespace mv {
namespace {

// sign(value) * floor(|value| / unit + slack) * unit, in double from the
// single-precision inputs, stored as an amount.
float Cut(float value, float unit, float slack) {
  double sign = value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
  double whole = std::floor(Quotient(std::fabs(static_cast<double>(value)), unit) +
                            static_cast<double>(slack));
  return Store(sign * whole * static_cast<double>(unit));
}

}  // namespace

float RoundDown(float value, float unit) {
  return Cut(value, unit, -0.001f);
}

float RoundDownTolerant(float value, float unit) {
  return Cut(value, unit, 0.01f);
}

}  // namespace mv

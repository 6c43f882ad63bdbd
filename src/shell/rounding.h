// The two rounding functions of the FHA and amortization figures.
#pragma once

namespace mv {

// sign(v) * floor(|v| / unit - 0.001) * unit: cuts towards zero, and a
// quotient on or just above a whole number loses one unit.
float RoundDown(float value, float unit);
// sign(v) * floor(|v| / unit + 0.01) * unit: cuts towards zero, but a
// quotient within 0.01 below the next whole number counts as that number.
float RoundDownTolerant(float value, float unit);

}  // namespace mv

// The calculator's three values; they live as long as the program runs, so
// the last result carries over to the next use.
#pragma once

namespace mv {

struct CalculatorValues {
  float CalcFirst = 0;
  float CalcSecond = 0;
  float CalcResult = 0;
};

}  // namespace mv

#include "worksheet/calculations.h"

namespace mv {

// Placeholders until the worksheet formulas land.
void RecalculateWorksheet(App&) {}
void ComputeCostTotals(Worksheet&) {}
float FhaAllowableBuyerCosts(const Worksheet&) {
  return 0;
}
float ComputeResults(Worksheet&) {
  return 0;
}
void ComputePayment(Worksheet&) {}

}  // namespace mv

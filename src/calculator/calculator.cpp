#include "calculator/calculator.h"

namespace mv {

// The calculator is not built yet.
void RunCalculator(App&) {}

}  // namespace mv

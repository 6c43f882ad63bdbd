#include "amortization/amortization.h"

namespace mv {

// The amortization worksheet is not built yet.
void RunAmortizationWorksheet(App&) {}

}  // namespace mv

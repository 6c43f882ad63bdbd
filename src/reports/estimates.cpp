#include "reports/estimates.h"

namespace mv {

// The estimate sheets are not built yet.
void PrintEstimates(App&) {}

}  // namespace mv

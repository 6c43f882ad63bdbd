#include "reports/schedule.h"

namespace mv {

// Not built yet.
void PrintAmortizationSchedule(App&) {}

}  // namespace mv

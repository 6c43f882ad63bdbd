// The printed amortization schedule (P in the amortize menu).
#pragma once

#include "state/app.h"

namespace mv {

void PrintAmortizationSchedule(App& app);

}  // namespace mv

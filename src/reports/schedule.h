// The printed amortization schedule (P in the amortize menu).
#pragma once

#include "shell/app.h"

namespace mv {

void PrintAmortizationSchedule(App& app);

}  // namespace mv

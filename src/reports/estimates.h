// The print choice of the worksheet (P): the buyer's or the seller's estimate, or
// the FHA worksheet print-outs.
#pragma once

#include "app/app.h"

namespace mv {

void PrintEstimates(App& app);

}  // namespace mv

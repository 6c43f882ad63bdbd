// The buyer's and seller's estimated cost sheets.
#pragma once

#include "shell/app.h"

namespace mv {

void PrintEstimates(App& app);

}  // namespace mv

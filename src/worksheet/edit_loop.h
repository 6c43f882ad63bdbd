// The Sales/Purchase Worksheet's edit loop.
#pragma once

#include "app/app.h"

namespace mv {

// Shows the worksheet and returns when the agent chooses Q.
void RunWorksheet(App& app);

}  // namespace mv

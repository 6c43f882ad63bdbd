// The Sales/Purchase Worksheet's edit loop.
#pragma once

#include "state/app.h"

namespace mv {

// Shows the worksheet and returns when the agent chooses Q.
void RunWorksheet(App& app);

// The worksheet as the loop leaves it after a file is opened, waiting for
// the next choice: the screen cleared and drawn again, the record
// recalculated, the totals, the payment and the menu bar. The command-line
// printing and showing start from here.
void ShowOpenedWorksheet(App& app);

}  // namespace mv

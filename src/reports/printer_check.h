// The readiness check every print choice starts with.
#pragma once

#include "app/app.h"

namespace mv {

// True when the program's printer counts as ready; otherwise "Printer not
// ready" shows on row 23 with a beep, for up to 3 seconds.
bool CheckPrinter(App& app);

}  // namespace mv

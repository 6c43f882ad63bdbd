// The FHA acquisition figures and screen.
#pragma once

#include "shell/app.h"

namespace mv {

void RunFhaCalculation(App& app);
void ShowFhaAcquisitionScreen(App& app);

}  // namespace mv

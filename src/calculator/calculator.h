// The four-function calculator.
#pragma once

#include "shell/app.h"

namespace mv {

void RunCalculator(App& app);

}  // namespace mv

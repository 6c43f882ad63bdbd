// The four-function calculator on rows 22 and 23 of whatever screen shows.
#pragma once

#include "state/app.h"

namespace mv {

// One use: a first number, an operator (ESC or ENTER for none), a second
// number, the result. A division by zero or an overflow is a failure for the
// trap. The caller tidies rows 22 and 23 afterwards.
void ShowCalculator(App& app);

// The worksheet's "/" choice.
inline void RunCalculator(App& app) {
  ShowCalculator(app);
}

}  // namespace mv

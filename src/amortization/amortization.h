// The amortization worksheet and its month-by-month run on the screen.
#pragma once

#include "state/app.h"

namespace mv {

// The full-screen worksheet on the loan of the Sales/Purchase Worksheet:
// items 1 to 4, the calculator, the amortize menu; Q leaves with the screen
// cleared.
void ShowAmortizationWorksheet(App& app);

// The run of the worksheet's loan in its calculation mode on rows 10 to 25,
// the regular loan beside it in modes 3 to 5, then the summary.
void RunAmortization(App& app);

// The worksheet's "A" choice.
inline void RunAmortizationWorksheet(App& app) {
  ShowAmortizationWorksheet(app);
}

}  // namespace mv

// The FHA acquisition figures, with no screen.
#pragma once

#include "fha/figures.h"
#include "shell/settings.h"
#include "worksheet/record.h"

namespace mv {

// Acquisition, maximum mortgage, appraisal limit, MIP, loan, minimum down
// payment, down payment, monthly MIP, payment, cash at closing and total
// monthly payment, for loan type "2". An automatic title premium is figured
// from the settings' rate table.
void RunFhaCalculation(Worksheet& ws, FhaFigures& fha, const Settings& settings);

}  // namespace mv

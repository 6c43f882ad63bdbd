// The FHA acquisition figures, with no screen.
#pragma once

#include "state/fha_figures.h"
#include "state/record.h"
#include "state/settings.h"

namespace mv {

// Acquisition, maximum mortgage, appraisal limit, MIP, loan, minimum down
// payment, down payment, monthly MIP, payment, cash at closing and total
// monthly payment, for loan type "2". An automatic title premium is figured
// from the settings' rate table.
void RunFhaCalculation(Worksheet& ws, FhaFigures& fha, const Settings& settings);

}  // namespace mv

// The entries of the loan origination percent, the title insurance and the
// mortgage insurance percent (worksheet items 14, 19 and 27), which the
// prompt table does not cover.
#pragma once

#include "state/app.h"

namespace mv {

void EnterOriginationPct(App& app);  // item 14
void EnterTitleInsurance(App& app);  // item 19
void EnterMortgageInsPct(App& app);  // item 27

}  // namespace mv

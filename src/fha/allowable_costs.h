// The entries of the FHA-allowable costs, the title insurance and the
// mortgage insurance percent (worksheet items 12, 14, 19, 25, 27 and 28).
#pragma once

#include "app/app.h"

namespace mv {

void EnterSurvey(App& app);          // item 12
void EnterOriginationPct(App& app);  // item 14
void EnterTitleInsurance(App& app);  // item 19
void EnterCreditReport(App& app);    // item 25
void EnterMortgageInsPct(App& app);  // item 27
void EnterAppraisal(App& app);       // item 28

}  // namespace mv

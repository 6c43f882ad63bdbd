#include "fha/allowable_costs.h"

namespace mv {

// These entries are not built yet; each leaves the record as it is.
void EnterSurvey(App&) {}
void EnterOriginationPct(App&) {}
void EnterTitleInsurance(App&) {}
void EnterCreditReport(App&) {}
void EnterMortgageInsPct(App&) {}
void EnterAppraisal(App&) {}

}  // namespace mv

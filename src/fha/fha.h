// The FHA acquisition figures and screen.
#pragma once

#include "shell/app.h"

namespace mv {

// The FHA-allowable seller costs (the nine items of the buyer's sum, seller
// column), added left to right. Like the buyer's sum it is never stored.
double FhaAllowableSellerCosts(const Worksheet& ws);

// Acquisition, maximum mortgage, appraisal limit, MIP, loan, minimum down
// payment, down payment, monthly MIP, payment, cash at closing and total
// monthly payment, for loan type "2". Shows nothing.
void RunFhaCalculation(AppState& st);

// The FHA acquisition screen: the figures as a worked sheet, the seller-cost
// warning, and the appraisal and additional down payment to edit.
void ShowFhaAcquisitionScreen(App& app);

}  // namespace mv

// The formulas that keep the worksheet record consistent.
#pragma once

#include "state/fha_figures.h"
#include "state/record.h"
#include "state/settings.h"

namespace mv {

// Loan and fee step, loan-based costs, points and origination, title payer
// mark. For an FHA loan it runs RunFhaCalculation.
void RecalculateWorksheet(Worksheet& ws, FhaFigures& fha, const Settings& settings);
// Intangible tax, legal, stamps and recording, on the loan less a financed fee.
void LoanBasedCosts(Worksheet& ws);
// SellerTotalCost and BuyerTotalCost, in their pairwise grouping.
void ComputeCostTotals(Worksheet& ws);
// SellerNetProceeds and BuyerCashAtClosing; returns the FHA required to
// close (DownPayment less the FHA-allowable buyer costs).
float ComputeResults(Worksheet& ws);
// PrincipalInterest, PaymentInterest, PaymentPrincipal, TotalMonthlyPayment;
// nothing changes unless loan, rate and term are all above 0.
void ComputePayment(Worksheet& ws);

// Runs the calculations of the worksheet's refresh on copies of the record
// and the FHA figures: a value they would reject fails here, in the step
// that stored it, and not later when the worksheet is drawn again.
void CheckWorksheetCalculations(const Worksheet& ws, const FhaFigures& fha,
                                const Settings& settings);

}  // namespace mv

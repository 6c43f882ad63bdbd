// The formulas that keep the worksheet record consistent.
#pragma once

#include "shell/app.h"

namespace mv {

// pct x base / 100, evaluated left to right and stored.
float PercentOf(float pct, float base);

// Loan and fee step, loan-based costs, points and origination, title payer
// mark. For an FHA loan it runs RunFhaCalculation.
void RecalculateWorksheet(App& app);
// Intangible tax, legal, stamps and recording, on the loan less a financed fee.
void LoanBasedCosts(Worksheet& ws);
// SellerTotalCost and BuyerTotalCost, in their pairwise grouping.
void ComputeCostTotals(Worksheet& ws);
// The FHA-allowable buyer costs (survey, origination, title, credit report,
// recording fee, note stamps, appraisal, attorney, intangible tax), added
// left to right. Never stored: it stays in double inside the formulas that
// use it, or one of them would differ from another in the last cent.
double FhaAllowableBuyerCosts(const Worksheet& ws);
// SellerNetProceeds and BuyerCashAtClosing; returns the FHA required to
// close (DownPayment less the FHA-allowable buyer costs).
float ComputeResults(Worksheet& ws);
// PrincipalInterest, PaymentInterest, PaymentPrincipal, TotalMonthlyPayment;
// nothing changes unless loan, rate and term are all above 0.
void ComputePayment(Worksheet& ws);

// Runs the calculations of the worksheet's refresh on the state as it
// stands and puts the state back: a value they would reject fails here, in
// the step that stored it, and not later when the worksheet is drawn again.
void CheckWorksheetCalculations(App& app);

}  // namespace mv

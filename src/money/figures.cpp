/*
 * Works out derived loan and closing figures, storing some in the Worksheet and returning others.
 * Results go back into the same record, so order matters: cost totals come before the proceeds and
 * cash that read them, and a payment is set before it is split into interest and principal. The
 * adjustable-rate preview steps through local copies, leaving only the level payment and its parts
 * in the record.
 */
#include "money/figures.h"

#include "money/calculations.h"
#include "money/formulas.h"
#include "money/loan_math.h"
#include "shell/numeric.h"

namespace mv {

WorksheetFigures Refigure(Worksheet& ws, FhaFigures& fha, const Settings& settings, bool items) {
  if (items) RecalculateWorksheet(ws, fha, settings);
  ComputeCostTotals(ws);
  WorksheetFigures f;
  f.FhaToClose = ComputeResults(ws);
  ComputePayment(ws);
  return f;
}

void FigureFileView(Worksheet& ws, FhaFigures& fha, const Settings& settings) {
  RecalculateWorksheet(ws, fha, settings);
  ComputeCostTotals(ws);
  ws.SellerNetProceeds = SellerNetProceeds(ws);
  ws.BuyerCashAtClosing = Store(static_cast<double>(ws.BuyerTotalCost) + ws.DownPayment);
}

FhaScreenFigures FigureFhaScreen(Worksheet& ws) {
  // Both sums stay in double until a result is stored, so the total is not built from two already
  // rounded figures.
  const double buyerCosts = FhaAllowableCosts(ws, Side::Buyer);
  const double sellerCosts = FhaAllowableCosts(ws, Side::Seller);
  FhaScreenFigures f;
  f.BuyerCosts = Store(buyerCosts);
  f.BaseLoan = Store(static_cast<double>(ws.LoanAmount) - ws.FinancedFee);
  f.SuggestedMipEscrow = Store(2 * static_cast<double>(ws.MonthlyMip));
  f.MonthlyMipEscrow = Store(static_cast<double>(ws.BuyerMipEscrow) / 2);
  f.TotalCosts = Store(buyerCosts + sellerCosts);
  f.SellerCosts = Store(sellerCosts);
  ws.FhaTotalMonthlyPayment = TotalMonthlyPayment(ws);
  f.RequiredToClose = Store(static_cast<double>(ws.DownPayment) - buyerCosts);
  return f;
}

float SellerAllowablePct(const Worksheet& ws) {
  const double sellerCosts = FhaAllowableCosts(ws, Side::Seller);
  // The test on the mortgage also keeps the division from a zero divisor; costs of 1,500 on 60,000
  // give 2.5.
  return ws.SellerTotalCost > 0 && ws.FhaMaximumMortgage > 0
             ? Store(sellerCosts / ws.FhaMaximumMortgage * 100)
             : 0;
}

bool RefigureSheetPayment(Worksheet& ws, AmortizationValues& v) {
  if (!HasLoan(ws)) return false;
  const float level = LevelPayment(ws.LoanAmount, ws.InterestRate, ws.TermYears);
  // Refreshes PaymentInterest for the current loan before the comparison below. On 100,000 at 12%
  // the first month's interest is 1,000, so an irregular payment of 900 is cleared and the level
  // payment used.
  if (v.IrregularPayment > 0) ComputeLoanPayment(ws);
  if (v.IrregularPayment > 0 && v.IrregularPayment > ws.PaymentInterest) {
    ws.PrincipalInterest = v.IrregularPayment;
    v.AdditionalPayment = 0;
  } else {
    ws.PrincipalInterest = level;
    v.IrregularPayment = 0;
  }
  ComputePaymentParts(ws);
  v.AvailablePayment = 0;
  return true;
}

void RefigureAvailableLoan(Worksheet& ws, AmortizationValues& v) {
  if (ws.InterestRate > 0 && ws.TermYears > 0 && v.AvailablePayment > 0) {
    ws.LoanAmount = LoanForPayment(v.AvailablePayment, ws.InterestRate, ws.TermYears);
    v.IrregularPayment = 0;
    ws.PrincipalInterest = v.AvailablePayment;
  }
  ComputePaymentParts(ws);
}

ArmPreview PreviewAdjustableRate(Worksheet& ws, const AmortizationValues& v) {
  ArmPreview p;
  if (!ComputeLoanPayment(ws)) return p;
  float balance = ws.LoanAmount, payment = ws.PrincipalInterest;
  float rate = ws.InterestRate, years = ws.TermYears;
  for (int month = 1;;) {
    const MonthStep s = AmortizeMonth(balance, rate, payment, 0);
    // AdjustRate returns true only at months 12, 24, 36 and 48, so the index stays within 0 to 3.
    // It also updates rate, years and payment for the following months.
    if (AdjustRate(static_cast<float>(month), v.ArmRates, s.newBalance, rate, years, payment))
      p.YearPayments[month / 12 - 1] = payment;
    balance = s.newBalance;
    ++month;
    if (month > 60) break;
    p.LastMonth = month;
    if (balance == payment || balance < 1) break;
  }
  return p;
}

}  // namespace mv

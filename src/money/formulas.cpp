/*
 * Holds the shared loan, cost and payment formulas. Most are pure functions of their arguments;
 * only ComputeLoanPayment and ComputePaymentParts write to the Worksheet, the first setting the
 * payment that the second splits. Sums run in double and pass through Store once at the end,
 * except in RoundDownTo50, which stores each step.
 */
#include "money/formulas.h"

#include <cmath>

#include "shell/numeric.h"
#include "shell/rounding.h"

namespace mv {

namespace {

constexpr double kMonthlyMipFactor = 0.0004151;

}  // namespace

double AnnuityDivisor(float ratePct, float years) {
  const double rate = ratePct;
  // The factor 1200 turns a yearly percentage into a monthly fraction. At 12% for one year this
  // gives about 135.06, so LevelPayment on 1,000 is 1,000 / 135.06 * 12, about 88.85.
  return (1 - std::pow(1 + rate / 1200, -12 * static_cast<double>(years))) * 1200;
}

float LevelPayment(float amount, float ratePct, float years) {
  return Store(Quotient(amount, AnnuityDivisor(ratePct, years)) * ratePct);
}

float MonthInterest(float amount, float ratePct) {
  return Store(static_cast<double>(amount) * ratePct / 1200);
}

float PercentOf(double pct, double base) {
  return Store(pct * base / 100);
}

double FhaAllowableCosts(const Worksheet& ws, Side side) {
  if (side == Side::Buyer)
    return static_cast<double>(ws.BuyerSurvey) + ws.BuyerOrigination + ws.BuyerTitleInsurance +
           ws.BuyerCreditReport + ws.BuyerRecordingFee + ws.BuyerNoteStamps + ws.BuyerAppraisal +
           ws.BuyerAttorneyFee + ws.BuyerIntangibleTax;
  return static_cast<double>(ws.SellerSurvey) + ws.SellerOrigination + ws.SellerTitleInsurance +
         ws.SellerCreditReport + ws.SellerRecordingFee + ws.SellerNoteStamps + ws.SellerAppraisal +
         ws.SellerAttorneyFee + ws.SellerIntangibleTax;
}

bool HasLoan(const Worksheet& ws) {
  // A zero rate must be refused here, because AnnuityDivisor would then be 0.
  return ws.LoanAmount > 0 && ws.InterestRate > 0 && ws.TermYears > 0;
}

bool ComputeLoanPayment(Worksheet& ws) {
  if (!HasLoan(ws)) return false;
  ws.PrincipalInterest = LevelPayment(ws.LoanAmount, ws.InterestRate, ws.TermYears);
  ComputePaymentParts(ws);
  return true;
}

void ComputePaymentParts(Worksheet& ws) {
  ws.PaymentInterest = MonthInterest(ws.LoanAmount, ws.InterestRate);
  // Goes negative when the payment is smaller than the month's interest.
  ws.PaymentPrincipal = Store(static_cast<double>(ws.PrincipalInterest) - ws.PaymentInterest);
}

float TotalMonthlyPayment(const Worksheet& ws) {
  return Store(static_cast<double>(ws.PrincipalInterest) + ws.MonthlyTaxes + ws.MonthlyInsurance +
               static_cast<double>(ws.BuyerMipEscrow) / 2 + ws.AssociationFee + ws.MaintenanceFee +
               ws.OtherMonthlyFee);
}

float SellerNetProceeds(const Worksheet& ws) {
  return Store(static_cast<double>(ws.SellerCredits) - ws.SellerTotalCost + ws.SalesPrice);
}

double MonthlyMipOf(const Worksheet& ws) {
  return (static_cast<double>(ws.LoanAmount) - ws.FinancedFee) * kMonthlyMipFactor;
}

float RoundDownTo50(double amount) {
  // In hundreds, 0.01 is one dollar and 0.5 is fifty: 60,180 becomes 601.80, then 601.5, then
  // 60,150.
  const float hundreds = RoundDown(Store(amount / 100), 0.01f);
  const float again = Store(static_cast<double>(hundreds) * 100 / 100);
  const float halves = RoundDownTolerant(again, 0.5f);
  return Store(static_cast<double>(halves) * 100);
}

}  // namespace mv

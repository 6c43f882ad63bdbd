#include "money/fha_calculation.h"

#include "money/calculations.h"
#include "money/formulas.h"
#include "money/title_premium.h"
#include "shell/numeric.h"
#include "shell/rounding.h"

namespace mv {

namespace {

constexpr float kAcquisitionThreshold = 50000;

// An automatic title premium follows the amount the loan is figured on; the
// buyer's is refigured first, and then not the seller's.
void RefigureTitlePremium(Worksheet& ws, const Settings& settings, float amount) {
  if (ws.BuyerTitleMode == 1) {
    if (auto premium = ComputeTitlePremium(settings, amount, TitleColumn::Buyer))
      ws.BuyerTitleInsurance = *premium;
  } else if (ws.SellerTitleMode == 1) {
    if (auto premium = ComputeTitlePremium(settings, amount, TitleColumn::Owner))
      ws.SellerTitleInsurance = *premium;
  }
}

// The cost items that follow the new loan; taxes and stamps are on the loan
// without the MIP.
void LoanDependentCosts(Worksheet& ws) {
  ws.SellerOrigination = PercentOf(ws.SellerOriginationPct, ws.LoanAmount);
  ws.BuyerOrigination = PercentOf(ws.BuyerOriginationPct, ws.LoanAmount);
  ws.SellerPoints = PercentOf(ws.SellerPointsPct, ws.LoanAmount);
  ws.BuyerPoints = PercentOf(ws.BuyerPointsPct, ws.LoanAmount);
  LoanBasedCosts(ws);
}

// One pass: the premium, the totals, the acquisition and both limits, the
// loan and its MIP, and the costs that follow the loan.
void FhaPass(Worksheet& ws, FhaFigures& fha, const Settings& settings, float titleAmount) {
  RefigureTitlePremium(ws, settings, titleAmount);
  ComputeCostTotals(ws);

  ws.FhaAcquisition = RoundDownTo50(ws.SalesPrice + FhaAllowableCosts(ws, Side::Buyer));
  float candidate;
  if (ws.FhaAcquisition >= kAcquisitionThreshold) {
    candidate = Store(0.95 * ws.FhaAcquisition + 500);
    fha.FhaAppraisalLimit = Store(ws.FhaAppraisedValue * 0.9775);
    fha.FhaAppraisalPctText = "97.75%";
  } else {
    candidate = Store(0.97 * ws.FhaAcquisition);
    fha.FhaAppraisalLimit = Store(ws.FhaAppraisedValue * 0.9875);
    fha.FhaAppraisalPctText = "98.75%";
  }
  ws.FhaMaximumMortgage = RoundDownTo50(candidate);

  // The lesser limit, a tie taking the appraisal's.
  const float limit =
      fha.FhaAppraisalLimit > ws.FhaMaximumMortgage ? ws.FhaMaximumMortgage : fha.FhaAppraisalLimit;
  const float baseLoan = Store(static_cast<double>(limit) - ws.AdditionalDownPayment);
  ws.FinancedFee = PercentOf(ws.FinancedFeePct, baseLoan);
  if (Upper(ws.FeeFinanced) == "Y") {
    ws.FhaMinimumDownPayment =
        Store(static_cast<double>(ws.FhaAcquisition) - baseLoan - ws.AdditionalDownPayment);
    ws.LoanAmount = Store(static_cast<double>(baseLoan) + ws.FinancedFee);
    ws.SellerMortgageInsPct = 0;
    ws.BuyerMortgageInsPct = 0;
    ws.SellerMortgageIns = 0;
    ws.BuyerMortgageIns = 0;
  } else {
    // MIP paid at closing: the loan is the maximum mortgage, and the minimum
    // down payment is what the screen's rule line says it is.
    ws.LoanAmount = ws.FhaMaximumMortgage;
    if (ws.SellerMortgageInsPct > 0) {
      ws.SellerMortgageIns = PercentOf(ws.SellerMortgageInsPct, ws.LoanAmount);
      ws.FinancedFee = 0;
    } else {
      ws.BuyerMortgageInsPct = ws.FinancedFeePct;
      ws.BuyerMortgageIns = ws.FinancedFee;
    }
    ws.FhaMinimumDownPayment =
        Store(static_cast<double>(ws.FhaAcquisition) - ws.FhaMaximumMortgage);
  }
  ws.FhaMark = "X";
  ws.VaMark = "";
  LoanDependentCosts(ws);
}

}  // namespace

void RunFhaCalculation(Worksheet& ws, FhaFigures& fha, const Settings& settings) {
  // The premium is itself an allowable cost, so the second pass figures it
  // on the loan the first pass produced.
  FhaPass(ws, fha, settings, ws.SalesPrice);
  FhaPass(ws, fha, settings, ws.LoanAmount);

  ws.DownPayment = Store(static_cast<double>(ws.FhaMinimumDownPayment) + ws.AdditionalDownPayment);
  ws.MonthlyMip = RoundDownTolerant(Store(MonthlyMipOf(ws)), 0.1f);
  ComputeLoanPayment(ws);
  ws.BuyerCashAtClosing = Store(static_cast<double>(ws.DownPayment) - ws.BuyerCredits -
                                FhaAllowableCosts(ws, Side::Buyer) + ws.BuyerTotalCost);
  ws.FhaTotalMonthlyPayment = TotalMonthlyPayment(ws);
}

}  // namespace mv

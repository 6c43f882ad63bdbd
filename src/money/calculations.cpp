/*
 * Works out the derived money figures of a worksheet from its entries and writes them back into
 * the same record, so each stage reads what the stage before it stored. RecalculateWorksheet
 * settles the loan and the fee first, then the costs that depend on them. ComputeCostTotals adds
 * those costs up, and ComputeResults turns the totals into proceeds and cash at closing. Sums run
 * in double and go back into the float fields through Store. CheckWorksheetCalculations runs the
 * whole chain on copies.
 */
#include "money/calculations.h"

#include <array>
#include <string>

#include "money/fha_calculation.h"
#include "money/formulas.h"
#include "shell/numeric.h"

namespace mv {
namespace {

// The loan amount and the PMI/MIP/VA fee, one case per loan type and
// fee-financed answer; the first that matches applies.
void LoanAndFee(Worksheet& ws, FhaFigures& fha, const Settings& settings) {
  const std::string ff = Upper(ws.FeeFinanced);
  const std::string lt = Upper(ws.LoanType);
  // Reads the record when called, not when defined. The cast makes the subtraction run in double,
  // so rounding is left to the Store or PercentOf around it.
  auto loanWithoutFee = [&ws] { return static_cast<double>(ws.SalesPrice) - ws.DownPayment; };

  // An answer other than Y or N does not match here, even for type 2; it falls through to the last
  // branch.
  if (lt == "2" && (ff == "Y" || ff == "N")) {
    RunFhaCalculation(ws, fha, settings);
    // Must follow RunFhaCalculation, and replaces whatever down payment was entered with the sum
    // of the two parts.
    ws.DownPayment =
        Store(static_cast<double>(ws.FhaMinimumDownPayment) + ws.AdditionalDownPayment);
    if (ff == "Y") {
      ws.BuyerMortgageInsPct = 0;
      ws.BuyerMortgageIns = 0;
      ws.SellerMortgageInsPct = 0;
      ws.SellerMortgageIns = 0;
    } else if (ws.SellerMortgageInsPct > 0) {
      // A seller percent takes precedence: the seller bears the charge, so the financed fee and
      // the buyer's share are cleared.
      ws.SellerMortgageIns = PercentOf(ws.SellerMortgageInsPct, ws.LoanAmount);
      ws.FinancedFee = 0;
      ws.BuyerMortgageInsPct = 0;
      ws.BuyerMortgageIns = 0;
    } else {
      ws.BuyerMortgageInsPct = ws.FinancedFeePct;
      ws.BuyerMortgageIns = ws.FinancedFee;
    }
    SetLoanMarks(ws, "", "X", "");
  } else if (lt == "3" && ff == "Y") {
    // The fee is a percent of the loan before the fee, not of the enlarged loan. With a price of
    // 100,000, 10,000 down and 2 percent, the fee is 1,800 and the loan 91,800.
    ws.FinancedFee = PercentOf(ws.BuyerMortgageInsPct, loanWithoutFee());
    ws.LoanAmount = Store(loanWithoutFee() + ws.FinancedFee);
    // The fee is now inside the loan; left here as well, it would be counted again in the buyer's
    // total cost.
    ws.BuyerMortgageIns = 0;
    ws.SellerMortgageIns = 0;
    SetLoanMarks(ws, "", "", "X");
  } else if (lt == "3" && ff == "N") {
    ws.LoanAmount = Store(loanWithoutFee());
    // Paid at closing instead of financed, the fee becomes a buyer cost and reaches BuyerTotalCost
    // through kTotalItems.
    ws.BuyerMortgageIns = PercentOf(ws.BuyerMortgageInsPct, ws.LoanAmount);
    ws.FinancedFee = 0;
    SetLoanMarks(ws, "", "", "X");
  } else if (lt == "1" && ff == "Y") {
    if (ws.BuyerMortgageInsPct > 0) {
      ws.FinancedFee = PercentOf(ws.BuyerMortgageInsPct, loanWithoutFee());
      ws.LoanAmount = Store(loanWithoutFee() + ws.FinancedFee);
      ws.BuyerMortgageIns = 0;
      ws.SellerMortgageIns = 0;
      SetLoanMarks(ws, "X", "", "");
    } else {
      // Nothing to finance: the marks and the fee amounts keep what an
      // earlier pass gave them.
      ws.BuyerMortgageInsPct = 0;
      ws.FinancedFee = 0;
      ws.LoanAmount = Store(loanWithoutFee());
    }
  } else {
    // Catches type 1 without a Y, unknown loan types, and types 2 and 3 whose answer is neither Y
    // nor N. The answer is overwritten with N, while LoanType stays as entered.
    ws.FeeFinanced = "N";
    SetLoanMarks(ws, "X", "", "");
    ws.LoanAmount = Store(loanWithoutFee());
    if (ws.SellerMortgageInsPct > 0) {
      ws.SellerMortgageIns = PercentOf(ws.SellerMortgageInsPct, ws.LoanAmount);
      ws.FinancedFee = 0;
    } else if (ws.BuyerMortgageInsPct > 0) {
      ws.BuyerMortgageIns = PercentOf(ws.BuyerMortgageInsPct, ws.LoanAmount);
      ws.FinancedFee = 0;
    } else {
      ws.SellerMortgageIns = 0;
      ws.BuyerMortgageIns = 0;
      ws.FinancedFee = 0;
    }
  }
}

}  // namespace

// Intangible tax, legal subtotal, stamps and recording subtotal. Taxes and
// stamps are on the loan without a financed fee.
void LoanBasedCosts(Worksheet& ws) {
  // Takes the financed fee back out: a loan of 91,800 with a fee of 1,800 is taxed on 90,000.
  const double loanBase = static_cast<double>(ws.LoanAmount) - ws.FinancedFee;
  ws.SellerIntangibleTax = PercentOf(ws.SellerIntangibleRate, loanBase);
  ws.BuyerIntangibleTax = PercentOf(ws.BuyerIntangibleRate, loanBase);

  // Includes the intangible tax, so it has to come after the two tax lines above.
  ws.SellerLegal =
      Store(static_cast<double>(ws.SellerTaxService) + ws.SellerAttorneyFee +
            ws.SellerUnderwriting + ws.SellerTitleEndorsement + ws.SellerIntangibleTax +
            ws.SellerAssumptionFee + ws.SellerLegalOther + ws.SellerDocumentPrep);
  ws.BuyerLegal = Store(static_cast<double>(ws.BuyerTaxService) + ws.BuyerAttorneyFee +
                        ws.BuyerUnderwriting + ws.BuyerTitleEndorsement + ws.BuyerIntangibleTax +
                        ws.BuyerAssumptionFee + ws.BuyerLegalOther + ws.BuyerDocumentPrep);

  ws.SellerDeedStamps = PercentOf(ws.SellerDeedStampRate, loanBase);
  ws.BuyerDeedStamps = PercentOf(ws.BuyerDeedStampRate, loanBase);
  ws.SellerNoteStamps = PercentOf(ws.SellerNoteStampRate, loanBase);
  ws.BuyerNoteStamps = PercentOf(ws.BuyerNoteStampRate, loanBase);

  // Adds the stamps just worked out; this subtotal, not its parts, is what the cost table lists.
  ws.SellerRecording = Store(static_cast<double>(ws.SellerRecordingFee) + ws.SellerDeedStamps +
                             ws.SellerNoteStamps + ws.SellerNotaryFee + ws.SellerPhotoFee);
  ws.BuyerRecording = Store(static_cast<double>(ws.BuyerRecordingFee) + ws.BuyerDeedStamps +
                            ws.BuyerNoteStamps + ws.BuyerNotaryFee + ws.BuyerPhotoFee);
}

namespace {

// The twenty cost items of each side, seller and buyer, in the order of
// their pair sums: items 0 and 1 make the first pair, 2 and 3 the second...
struct CostItem {
  float Worksheet::*seller;
  float Worksheet::*buyer;
};
// Order matters: moving or inserting an entry changes which amounts are rounded together.
// Recording and legal are subtotals, so listing one of their parts here would count it twice.
constexpr std::array<CostItem, 20> kTotalItems{{
    {&Worksheet::SellerWarranty, &Worksheet::BuyerWarranty},
    {&Worksheet::SellerRecording, &Worksheet::BuyerRecording},
    {&Worksheet::SellerCreditReport, &Worksheet::BuyerCreditReport},
    {&Worksheet::SellerMortgageIns, &Worksheet::BuyerMortgageIns},
    {&Worksheet::SellerOther2, &Worksheet::BuyerOther2},
    {&Worksheet::SellerTaxEscrow, &Worksheet::BuyerTaxEscrow},
    {&Worksheet::SellerOtherEscrow, &Worksheet::BuyerOtherEscrow},
    {&Worksheet::SellerTransferFee, &Worksheet::BuyerTransferFee},
    {&Worksheet::SellerHazardEscrow, &Worksheet::BuyerHazardEscrow},
    {&Worksheet::SellerTitleInsurance, &Worksheet::BuyerTitleInsurance},
    {&Worksheet::SellerAppraisal, &Worksheet::BuyerAppraisal},
    {&Worksheet::SellerOther1, &Worksheet::BuyerOther1},
    {&Worksheet::SellerInspections, &Worksheet::BuyerInspections},
    {&Worksheet::SellerMipEscrow, &Worksheet::BuyerMipEscrow},
    {&Worksheet::SellerLoanPayoff, &Worksheet::BuyerLoanPayoff},
    {&Worksheet::SellerOrigination, &Worksheet::BuyerOrigination},
    {&Worksheet::SellerPoints, &Worksheet::BuyerPoints},
    {&Worksheet::SellerSurvey, &Worksheet::BuyerSurvey},
    {&Worksheet::SellerLegal, &Worksheet::BuyerLegal},
    {&Worksheet::SellerBrokerage, &Worksheet::BuyerBrokerage},
}};

// One side's total as ten stored pair sums, five stored sums of pairs, then
// those five: the grouping decides the last cent of large totals.
float TotalCost(const Worksheet& ws, bool seller) {
  auto item = [&](size_t k) { return ws.*(seller ? kTotalItems[k].seller : kTotalItems[k].buyer); };
  auto sum = [](float a, float b) { return Store(static_cast<double>(a) + b); };
  std::array<float, 10> pairs;
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = sum(item(2 * i), item(2 * i + 1));
  // The five group sums are added in double and stored once. Between 131,072 and 262,144 a float
  // moves in steps of 1/64, more than a cent, which is why grouping can show.
  double total = 0;
  for (size_t i = 0; i < pairs.size(); i += 2) total += sum(pairs[i], pairs[i + 1]);
  return Store(total);
}

}  // namespace

// The loan step comes first because everything after it reads LoanAmount or FinancedFee. Cost
// totals are not touched, so they are out of date until ComputeCostTotals runs.
void RecalculateWorksheet(Worksheet& ws, FhaFigures& fha, const Settings& settings) {
  LoanAndFee(ws, fha, settings);
  LoanBasedCosts(ws);

  // Points and origination are on the whole loan, a financed fee included.
  ws.SellerPoints = PercentOf(ws.SellerPointsPct, ws.LoanAmount);
  ws.BuyerPoints = PercentOf(ws.BuyerPointsPct, ws.LoanAmount);
  ws.SellerOrigination = PercentOf(ws.SellerOriginationPct, ws.LoanAmount);
  ws.BuyerOrigination = PercentOf(ws.BuyerOriginationPct, ws.LoanAmount);

  // The seller is tested first, so when both sides pay for title insurance the mark is S.
  ws.TitlePayerMark =
      ws.SellerTitleInsurance > 0 ? "S" : (ws.BuyerTitleInsurance > 0 ? "B" : "N/A");
}

void ComputeCostTotals(Worksheet& ws) {
  ws.SellerTotalCost = TotalCost(ws, true);
  ws.BuyerTotalCost = TotalCost(ws, false);
}

// Needs current cost totals, so ComputeCostTotals has to run before it.
float ComputeResults(Worksheet& ws) {
  ws.SellerNetProceeds = SellerNetProceeds(ws);
  const double allowable = FhaAllowableCosts(ws, Side::Buyer);
  if (IsFhaLoan(ws)) {
    // With 5,000 down, 500 in credits, 1,200 allowable and total costs of 3,000, cash at closing
    // is 6,300; a loan that is not FHA gives 7,500.
    ws.BuyerCashAtClosing = Store(static_cast<double>(ws.DownPayment) - ws.BuyerCredits -
                                  allowable + ws.BuyerTotalCost);
  } else {
    ws.BuyerCashAtClosing =
        Store(static_cast<double>(ws.DownPayment) - ws.BuyerCredits + ws.BuyerTotalCost);
  }
  // Returned for every loan type, and leaves out credits and total costs: 3,800 with the same
  // numbers.
  return Store(static_cast<double>(ws.DownPayment) - allowable);
}

void ComputePayment(Worksheet& ws) {
  // When ComputeLoanPayment returns false, the total monthly payment keeps its previous value.
  if (ComputeLoanPayment(ws)) ws.TotalMonthlyPayment = TotalMonthlyPayment(ws);
}

void CheckWorksheetCalculations(const Worksheet& ws, const FhaFigures& fha,
                                const Settings& settings) {
  // Work on copies means a calculation that throws partway leaves the caller's record and FHA
  // figures as they were; the results are dropped.
  Worksheet w = ws;
  FhaFigures f = fha;
  RecalculateWorksheet(w, f, settings);
  ComputeCostTotals(w);
  ComputeResults(w);
  ComputePayment(w);
}

}  // namespace mv

// The figures the screens show that are worked out rather than typed. Each
// screen works its figures out here in one step and then draws them: the
// drawing only writes what it is given.
#pragma once

#include "state/amortization_values.h"
#include "state/fha_figures.h"
#include "state/record.h"
#include "state/settings.h"

namespace mv {

// What the Sales/Purchase Worksheet shows beside the record's own fields.
struct WorksheetFigures {
  // The FHA required to close: the down payment less the FHA-allowable
  // buyer costs.
  float FhaToClose = 0;
};

// One pass of the worksheet: when its entries may have changed (items), the
// record's worked-out items first (RecalculateWorksheet); then the cost
// totals, the net proceeds and cash at closing, and the monthly payment.
WorksheetFigures Refigure(Worksheet& ws, FhaFigures& fha, const Settings& settings, bool items);

// The summary of a net sheet file's view: the record's worked-out items, the
// cost totals, the seller's net proceeds, and the buyer's cost as the down
// payment and the total cost alone, credits left out.
void FigureFileView(Worksheet& ws, FhaFigures& fha, const Settings& settings);

// What the FHA acquisition screen shows beside the record's own fields; the
// total monthly payment is stored in the record as it is shown.
struct FhaScreenFigures {
  float BuyerCosts = 0;  // the FHA-allowable costs of each side
  float SellerCosts = 0;
  float TotalCosts = 0;          // both sides
  float BaseLoan = 0;            // the loan without the financed fee
  float SuggestedMipEscrow = 0;  // two months of MIP
  float MonthlyMipEscrow = 0;    // half the MIP escrow entered
  float RequiredToClose = 0;     // the down payment less the buyer's costs
};
FhaScreenFigures FigureFhaScreen(Worksheet& ws);
// The seller's allowable costs in percent of the maximum mortgage; 0 without
// a seller's cost or a mortgage.
float SellerAllowablePct(const Worksheet& ws);

// The amortization worksheet after items 1 and 2: the payment its entries
// leave and that payment's parts. Returns whether there is a loan to pay.
bool RefigureSheetPayment(Worksheet& ws, AmortizationValues& v);
// Item 3: the loan an available payment carries, and the payment's parts.
void RefigureAvailableLoan(Worksheet& ws, AmortizationValues& v);

// The preview of an adjustable rate: the payments of years 2 to 5, and the
// last month of the run (2 to 60) the progress shows, 0 without a loan. The
// record keeps the level payment of its loan.
struct ArmPreview {
  float YearPayments[4] = {0, 0, 0, 0};
  int LastMonth = 0;
};
ArmPreview PreviewAdjustableRate(Worksheet& ws, const AmortizationValues& v);

}  // namespace mv

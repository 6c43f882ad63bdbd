#include "money/comparison.h"

#include "money/calculations.h"
#include "money/figures.h"
#include "money/formulas.h"
#include "shell/failure.h"
#include "shell/numeric.h"

namespace mv {

namespace {

// The version's entries over the worksheet's, with the marks of a new loan
// type; nothing worked out, so nothing here fails.
Worksheet WithEntries(const Worksheet& now, const Version& v) {
  Worksheet ws = now;
  if (!v.used) return ws;
  for (const VersionAmount& a : kVersionAmounts) ws.*a.record = v.*a.version;
  for (const VersionCode& c : kVersionCodes) ws.*c.record = v.*c.version;
  if (ws.LoanType != now.LoanType) {
    MarkLoanType(ws);
    if (Upper(ws.LoanType) == "1") {
      ws.FhaMinimumDownPayment = 0;
      ws.AdditionalDownPayment = 0;
    }
  }
  return ws;
}

float Less(float a, float b) {
  return Store(static_cast<double>(a) - b);
}

}  // namespace

Worksheet VersionWorksheet(const Worksheet& now, const Version& v) {
  Worksheet ws = WithEntries(now, v);
  if (ws.SalesPrice != now.SalesPrice) {
    ws.BuyerBrokerage = PercentOf(ws.BuyerBrokeragePct, ws.SalesPrice);
    ws.SellerBrokerage = PercentOf(ws.SellerBrokeragePct, ws.SalesPrice);
  } else if (ws.SellerBrokeragePct != now.SellerBrokeragePct) {
    ws.SellerBrokerage = PercentOf(ws.SellerBrokeragePct, ws.SalesPrice);
  }
  return ws;
}

VersionFigures FigureVersion(const Worksheet& now, const FhaFigures& fha, const Settings& settings,
                             const Version& v) {
  VersionFigures f;
  f.ws = WithEntries(now, v);
  f.fha = fha;
  for (const VersionAmount& a : kVersionAmounts) {
    if (v.*a.version < 0) {
      f.why = "A negative entry";
      return f;
    }
  }
  try {
    f.ws = VersionWorksheet(now, v);
    // Worked out twice, as the worksheet does for the same entry: an FHA
    // sale price typed on the worksheet passes through the FHA screen's
    // calculation before the pass's own, and an FHA loan's figures can move
    // on the second round (a conventional one's never do).
    RecalculateWorksheet(f.ws, f.fha, settings);
    Refigure(f.ws, f.fha, settings, true);
    if (f.ws.DownPayment > f.ws.SalesPrice) {
      f.why = "Down payment above the price";
    } else {
      f.NetVsNow = Less(f.ws.SellerNetProceeds, now.SellerNetProceeds);
      f.CashVsNow = Less(f.ws.BuyerCashAtClosing, now.BuyerCashAtClosing);
      f.PaymentVsNow = Less(f.ws.TotalMonthlyPayment, now.TotalMonthlyPayment);
      return f;
    }
  } catch (const Failure& e) {
    f.why = e.what();
  }
  f.ws = WithEntries(now, v);
  f.fha = fha;
  f.NetVsNow = f.CashVsNow = f.PaymentVsNow = 0;
  return f;
}

}  // namespace mv

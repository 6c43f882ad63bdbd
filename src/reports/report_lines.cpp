/*
 * Forms the figures a printed sheet needs from a worksheet, then plays a table of lines through
 * the printer channel. FormFigures comes first, because RunLines reads its figures as a finished,
 * constant set. RunLines filters each line by the worksheet, sends its items in order and, for a
 * port that keeps tables, gathers the same items into a row. A cash total on a line is written
 * back into the worksheet during the run.
 */
#include "reports/report_lines.h"

#include "money/formulas.h"
#include "reports/csv_table.h"
#include "shell/number.h"
#include "shell/numeric.h"

namespace mv {
namespace {

std::string LoanTypeName(const std::string& type) {
  if (type == "1") return "Conventional";
  if (type == "2") return "FHA";
  if (type == "3") return "VA";
  return "";
}

// The two price cases are exact opposites: a price of exactly 50000 takes the AtMost50000 lines,
// and no price takes both or neither.
bool Applies(When when, const Worksheet& ws) {
  switch (when) {
    case When::Always:
      return true;
    case When::Fha:
      return IsFhaLoan(ws);
    case When::NotFha:
      return !IsFhaLoan(ws);
    case When::Above50000:
      return ws.SalesPrice > 50000;
    case When::AtMost50000:
      return !(ws.SalesPrice > 50000);
  }
  return false;
}

}  // namespace

Figures FormFigures(const Worksheet& ws, const Date& today) {
  Figures f;
  // The cast on the first escrow makes the whole sum double, since the additions run left to
  // right. A total of 3000 with escrows of 800 gives 2200 here and leaves 800 for PrepaidEscrow,
  // which is taken from this stored result and so must follow it.
  f.NonRecurring = Store(ws.BuyerTotalCost -
                         (static_cast<double>(ws.BuyerMipEscrow) + ws.BuyerTaxEscrow +
                          ws.BuyerHazardEscrow + ws.BuyerMortgageIns + ws.BuyerFloodInsurance +
                          ws.BuyerEscrowInterest + ws.BuyerEscrowOther1 + ws.BuyerEscrowOther2));
  f.PrepaidEscrow = Store(static_cast<double>(ws.BuyerTotalCost) - f.NonRecurring);
  f.EarnestDeposited = Store(static_cast<double>(ws.BuyerCredits) - ws.BuyerPocOther1 -
                             ws.BuyerPocOther2 - ws.BuyerPocOther3);
  const double seller = FhaAllowableCosts(ws, Side::Seller);
  const double buyer = FhaAllowableCosts(ws, Side::Buyer);
  f.SellerAllowable = Store(seller);
  f.BuyerAllowable = Store(buyer);
  f.AllowableTotal = Store(seller + buyer);
  f.FhaRequiredToClose = Store(ws.DownPayment - buyer);
  // Without the cast the first subtraction would have type float. With 10000 down, 2000 additional
  // and 1500 allowable this is 6500, where FhaRequiredToClose is 8500.
  f.FhaMinimumToClose =
      Store(static_cast<double>(ws.DownPayment) - ws.AdditionalDownPayment - buyer);
  f.ClosingCostPaid = Store(static_cast<double>(ws.BuyerTotalCost) - ws.BuyerHazardEscrow -
                            ws.BuyerTaxEscrow - ws.BuyerMipEscrow);
  f.FhaInvestment = Store(ws.DownPayment - buyer + ws.BuyerTotalCost);
  f.OtherClosingCost =
      Store(static_cast<double>(ws.BuyerTotalCost) - ws.BuyerMortgageIns - ws.BuyerFloodInsurance -
            ws.BuyerEscrowInterest - ws.BuyerEscrowOther1 - ws.BuyerEscrowOther2 -
            ws.BuyerMipEscrow - ws.BuyerHazardEscrow - ws.BuyerTaxEscrow - buyer);
  f.FhaCashRequired =
      Store(static_cast<double>(ws.DownPayment) - ws.BuyerCredits - buyer + ws.BuyerTotalCost);
  f.BaseLoan = Store(static_cast<double>(ws.LoanAmount) - ws.FinancedFee);
  f.PremiumFactor = Store(ws.FinancedFeePct / 100.0);
  f.MonthlyMortgageIns = Store(ws.BuyerMipEscrow / 2.0);
  f.MortgageLess500 = Store(ws.FhaMaximumMortgage - 500.0);
  // Needs FhaRequiredToClose already set. With 10000 down, 1500 allowable and a total cost of
  // 3000, an FHA loan gives 11500 and another loan 13000.
  f.TotalInvestment = IsFhaLoan(ws)
                          ? Store(static_cast<double>(f.FhaRequiredToClose) + ws.BuyerTotalCost)
                          : Store(static_cast<double>(ws.BuyerTotalCost) + ws.DownPayment);
  f.Date = DateText(today);
  f.LoanTypeName = LoanTypeName(ws.LoanType);
  return f;
}

void RunLines(Worksheet& ws, const FhaFigures& fha, PrinterChannel& ch, const Figures& figures,
              std::span<const Line> lines) {
  // The table's label and figures, made only for a port that keeps them.
  const bool table = ch.KeepsTables();
  for (const Line& line : lines) {
    if (!Applies(line.when, ws)) continue;
    for (int r = 0; r < line.repeat; ++r) {
      std::string label;
      // One empty cell is held for the label, which is complete only after the last item. Each
      // repeat starts a new row.
      std::vector<std::string> row(1);
      for (int i = 0; i < line.count; ++i) {
        const Item& it = line.items[static_cast<std::size_t>(i)];
        const std::string_view text = line.Text(it);
        switch (it.op) {
          case Op::Tab:
            ch.Tab(it.col);
            // A space stands in for the tab, so the texts on either side of it do not run together
            // in the label.
            if (table) label += ' ';
            break;
          case Op::Text:
            ch.Text(text);
            if (table) label += text;
            break;
          case Op::Amount: {
            // The first pointer set wins; the worksheet field is the fallback and must be set when
            // the other two are null.
            const float first = it.figure != nullptr     ? figures.*it.figure
                                : it.fhaField != nullptr ? fha.*it.fhaField
                                                         : ws.*it.field;
            if (it.field2 != nullptr)
              ch.Number(text, {first, ws.*it.field2});
            else
              ch.Number(text, {first});
            if (!table) break;
            label += PictureWords(text);
            row.push_back(CsvFigure(first, text, 0));
            if (it.field2 != nullptr) row.push_back(CsvFigure(ws.*it.field2, text, 1));
            break;
          }
          case Op::StoreCash:
            ch.Number(text, {figures.*it.figure});
            // Later items and lines see the new cash value. A line turned away by Applies stores
            // nothing.
            ws.BuyerCashAtClosing = figures.*it.figure;
            if (!table) break;
            label += PictureWords(text);
            row.push_back(CsvFigure(figures.*it.figure, text, 0));
            break;
          case Op::Name: {
            const std::string& name = it.name != nullptr      ? ws.*it.name
                                      : it.fhaText != nullptr ? fha.*it.fhaText
                                                              : figures.*it.figureText;
            ch.Text(name);
            if (table) label += name;
            break;
          }
          case Op::Plain:
            ch.Plain(ws.*it.field);
            // A plain number joins the label and adds no cell, so by itself it makes no table row.
            if (table) label += " " + NumberText(ws.*it.field) + " ";
            break;
          case Op::Send:
            ch.Send(it.sequence);
            break;
          case Op::Letterhead:
            ch.Letterhead();
            break;
        }
      }
      if (line.lineEnd) ch.LineEnd();
      if (row.size() > 1) {
        row[0] = CsvLabel(label);
        ch.Row(row);
      }
    }
  }
}

}  // namespace mv

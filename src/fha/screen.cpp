/*
 * Paints a fixed sheet of labels and figures, then loops on a two-word selector in row 24 that
 * either edits two amounts or leaves. The record in app.ws is the source of the figures and also
 * receives the answers, while app.fha holds the appraisal limit and the seller's percentage
 * between calculation and painting. Opening and editing both need the same order: the FHA
 * calculation runs on the record, the screen figures are derived from its results, and the
 * percentage is set before the seller's costs are painted.
 */
#include "fha/screen.h"

#include <string>
#include <string_view>

#include "money/calculations.h"
#include "money/fha_calculation.h"
#include "money/figures.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/numeric.h"
#include "shell/picture.h"
#include "worksheet/prompts.h"

namespace mv {

namespace {

// In percent, and itself still allowed: a share of exactly 6 does not warn, 6.01 does.
constexpr float kSellerCostLimitPct = 6;
// The pictures are 10, 11 and 9 characters wide, and each starts in a column that lines the cents
// up. Below row 3, kDollar at 27, kAmount10 at 28 and kCost at 29 all end in column 37; at 63, 64
// and 65 they end in column 73.
constexpr std::string_view kAmount10 = "#######.##";
constexpr std::string_view kDollar = "$#######.##";
constexpr std::string_view kCost = "######.##";

// Row 25 texts of the selector.
constexpr std::string_view kHelpOpening =
    " Press Enter \x11\xC4\xC4\xD9 to EXIT Worksheet or the TAB or \x1B\x1A arrow keys to Select "
    "EDIT  ";
// State A's help once the selector has moved; kHelpOpening stands only until the first move.
constexpr std::string_view kHelpReturn =
    "            Press Enter \x11\xC4\xC4\xD9 to return to the Sales/Purchase Worksheet          ";
constexpr std::string_view kHelpEdit =
    "        Press Enter \x11\xC4\xC4\xD9 to EDIT Appraisal and Additional Down Payment          ";
// Shown while an amount is typed; the picture inside the text takes the value being replaced.
constexpr std::string_view kCurrentEntry =
    "                    The Current entry  Amount is $ #######.##                   ";

// Where the labels of the right half start, and the edge of the screen.
constexpr int kRightLabels = 41;
// One past the last column, because next is exclusive: next - col then counts the last cell too.
constexpr int kEdge = kScreenCols + 1;

// A figure owns the cells from col up to next, the column of the label or
// figure beside it (or kEdge). They are blanked first, so a wider figure
// shown there before leaves nothing behind, and a figure too wide for them
// shows as "%" and stars.
void PutValue(App& app, int row, int col, std::string_view picture, PicValue value, int next) {
  // Column 28 with next 41 gives 13 cells, so a ten-character picture leaves three blank ones
  // before the label.
  Put(app, row, col, Blanks(next - col));
  Put(app, row, col, FormatPictureIn(picture, {value}, next - col));
}

// Lays down the labels, and also the two row 7 entries that ShowValues leaves out, so a change to
// either of those needs this call to show.
void DrawFrame(App& app) {
  ScreenModel& scr = app.scr();
  scr.ShowCursor(false);
  SelectPair(app, Pair::Status);
  Put(app, 1, 1, "                                 FHA ACQUISITION                             ");
  PutDateHeading(app);
  SelectPair(app, Pair::Normal);
  Put(app, 2, 1, Blanks(79));
  Put(app, 3, 2, " Sale Price");
  Put(app, 3, 28, " Interest Rate");
  Put(app, 3, 54, " Years Financed");
  Put(app, 4, 2, " FHA Appraised Value");
  Put(app, 4, 41, "FHA Acquisition Amount$");
  Put(app, 5, 2, " Closing Cost(By Buyer)");
  Put(app, 5, 41, "Less Down Payment.. - $");
  Put(app, 6, 2, " Closing Cost(By Seller)");
  Put(app, 6, 41, "Base Loan Amount... = $");
  Put(app, 7, 2, " Mip Financed (Y/N)    ___  %     ");
  // The row 7 label runs from column 2 to 35, across both entries, so it has to be put first. The
  // letter lands on the middle one of the three underscores.
  Put(app, 7, 26, Upper(app.ws.FeeFinanced));
  PutValue(app, 7, 32, "##.###", app.ws.FinancedFeePct, kRightLabels);
  Put(app, 7, 41, "Mortgage Insurance:....");
  Put(app, 8, 2, " FHA Minimum Down Payment");
  Put(app, 8, 41, "Amount Financed:......$");
  Put(app, 9, 2, " Additional Down Payment.");
  Put(app, 10, 41, "Payment P&I...........$");
  Put(app, 11, 2, " Tax Escrow       (");
  Put(app, 11, 41, "    Taxes..............");
  Put(app, 12, 2, " Ins. Escrow      (");
  Put(app, 12, 41, "    Hzd Insurance......");
  Put(app, 13, 2, " MIP Escrow       (");
  Put(app, 13, 41, "    Mortgage Insurnce..");
  Put(app, 14, 41, "    Association Fee ...");
  Put(app, 15, 2, " Sale Price          ");
  Put(app, 15, 41, "    Maintenance Fee ...");
  Put(app, 16, 2, " Total Closing Cost +");
  Put(app, 16, 41, "    Other Fee .........");
  Put(app, 17, 2, " Seller Paid Cost   -");
  Put(app, 18, 2, " Adjusted Price     =");
  Put(app, 18, 41, "    Total Payment     $");
  Put(app, 19, 2, " Maximum Mortgage   =");
  Put(app, 20, 3, "Appraisal x ");
  Put(app, 21, 3, "FHA Adjusted Price - Maximum Mortgage = Minimum Down Payment");
  Put(app, 22, 3, "Total Down Payment - Allowable Costs = FHA Reqd at Closing  ");
}

// Paints from the record, app.fha and f without calculating, so all three must be up to date. The
// seller's closing cost in row 6 is left to ShowSellerCosts, which picks its colours.
void ShowValues(App& app, const FhaScreenFigures& f) {
  const Worksheet& ws = app.ws;
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  PutValue(app, 3, 16, kDollar, ws.SalesPrice, 28);
  PutValue(app, 3, 46, "% ##.##", ws.InterestRate, 54);
  PutValue(app, 3, 74, "##", ws.TermYears, kEdge);
  PutValue(app, 4, 28, kAmount10, ws.FhaAppraisedValue, kRightLabels);
  PutValue(app, 4, 64, kAmount10, ws.FhaAcquisition, kEdge);
  PutValue(app, 5, 29, kCost, f.BuyerCosts, kRightLabels);
  PutValue(app, 5, 64, kAmount10, ws.DownPayment, kEdge);
  PutValue(app, 6, 64, kAmount10, f.BaseLoan, kEdge);
  PutValue(app, 7, 65, kCost, ws.FinancedFee, kEdge);
  PutValue(app, 8, 29, kCost, ws.FhaMinimumDownPayment, kRightLabels);
  PutValue(app, 8, 64, kAmount10, ws.LoanAmount, kEdge);
  // Row 9 has no label in the right half, so this figure may use the rest of the row.
  PutValue(app, 9, 30, "#####.##", ws.AdditionalDownPayment, kEdge);
  PutValue(app, 10, 65, kCost, ws.PrincipalInterest, kEdge);
  // The yearly figure's ")" is the first cell of the escrow beside it.
  PutValue(app, 11, 21, "#####.##)", ws.BuyerYearlyTaxes, 30);
  PutValue(app, 11, 29, ")#####.##", ws.BuyerTaxEscrow, kRightLabels);
  PutValue(app, 11, 65, " #####.##", ws.MonthlyTaxes, kEdge);
  PutValue(app, 12, 21, "#####.##)", ws.BuyerYearlyInsurance, 30);
  PutValue(app, 12, 29, ")#####.##", ws.BuyerHazardEscrow, kRightLabels);
  PutValue(app, 12, 65, " #####.##", ws.MonthlyInsurance, kEdge);
  // The suggested two-month MIP escrow in brackets, then the one entered.
  PutValue(app, 13, 21, "#####.##", f.SuggestedMipEscrow, 29);
  PutValue(app, 13, 29, ")#####.##", ws.BuyerMipEscrow, kRightLabels);
  PutValue(app, 13, 65, kCost, f.MonthlyMipEscrow, kEdge);
  PutValue(app, 14, 65, kCost, ws.AssociationFee, kEdge);
  PutValue(app, 15, 27, kDollar, ws.SalesPrice, kRightLabels);
  PutValue(app, 15, 65, kCost, ws.MaintenanceFee, kEdge);
  PutValue(app, 16, 27, kDollar, f.TotalCosts, kRightLabels);
  PutValue(app, 16, 65, kCost, ws.OtherMonthlyFee, kEdge);
  // No label stands at column 41 in this row; the figure may run up to the rule at 64.
  PutValue(app, 17, 27, kDollar, f.SellerCosts, 64);
  Put(app, 17, 64, "----------");
  PutValue(app, 18, 27, kDollar, ws.FhaAcquisition, kRightLabels);
  PutValue(app, 18, 65, kCost, ws.FhaTotalMonthlyPayment, kEdge);
  PutValue(app, 19, 27, kDollar, ws.FhaMaximumMortgage, kEdge);
  // Follows directly on the label, which ends in column 14. The limit is put afterwards and takes
  // column 27 onwards.
  Put(app, 20, 15, app.fha.FhaAppraisalPctText + " =");
  PutValue(app, 20, 27, kDollar, app.fha.FhaAppraisalLimit, kEdge);
  PutValue(app, 21, 63, kDollar, ws.FhaMinimumDownPayment, kEdge);
  PutValue(app, 22, 63, kDollar, f.RequiredToClose, kEdge);
}

// The figures worked out, then shown.
void RefigureAndShow(App& app) {
  // Derives figures from the record as it stands; changed inputs need RunFhaCalculation first.
  ShowValues(app, FigureFhaScreen(app.ws));
}

// The seller's allowable costs against the maximum mortgage; more than 6 %
// warns while the screen is built (building), and the figure keeps the
// warning colours. After an edit the figure follows, in the colours of the
// new share; row 24 then holds the selector.
void ShowSellerCosts(App& app, const FhaScreenFigures& f, bool building = true) {
  // Twelve cells, columns 29 to 40, for a nine-character picture.
  const std::string figure = FormatPictureIn(kCost, {f.SellerCosts}, kRightLabels - 29);
  Put(app, 6, 29, Blanks(kRightLabels - 29), Pair::Normal);
  // The share is read, not worked out here: the caller must set it from the current record
  // beforehand.
  if (app.fha.SellerAllowablePct > kSellerCostLimitPct) {
    if (building) {
      Put(app, 24, 25, "    Seller Closing Cost > 6 %    ", Pair::Warning);
      app.con.Beep(1750, 1);
    }
    SelectPair(app, Pair::Warning);
    Put(app, 6, 29, figure);
    SelectPair(app, Pair::Normal);
  } else {
    Put(app, 6, 29, figure, Pair::Normal);
  }
}

// State A has EDIT picked out (ENTER leaves), state B EXIT (ENTER edits).
void DrawSelector(App& app, bool stateB, std::string_view help) {
  ScreenModel& scr = app.scr();
  // Both words are drawn again on each call, so the one no longer picked loses its highlight.
  auto word = [&](int col, std::string_view text, bool picked) {
    if (picked)
      scr.SetColour(0, app.settings.colours.StatusBg);
    else
      SelectPair(app, Pair::Normal);
    Put(app, 24, col, "\x1B" + std::string(text) + "\x1A");
  };
  scr.ShowCursor(false);
  word(30, "EDIT", !stateB);
  word(46, "EXIT", stateB);
  Put(app, 25, 1, help, Pair::Status);
  SelectPair(app, Pair::Normal);
  // Comes last, so that the position rests on the picked word and not at the end of row 25.
  scr.Locate(24, stateB ? 46 : 30);
}

// One amount of the edit: its value on row 25, the field at its place, and
// the figure's cells up to next.
float EditAmount(App& app, int row, int col, int width, std::string_view echo, float current,
                 int next) {
  app.scr().ShowCursor(false);
  Put(app, 25, 1, FormatPictureIn(kCurrentEntry, {current}, kCols), Pair::Status);
  SelectPair(app, Pair::Normal);
  // Clears the old figure right up to next, since the entry field may be narrower: 10 of 13 cells
  // for the appraisal.
  Put(app, row, col, Blanks(next - col));
  float value = EnterAmount(app, row, col, width, current);
  // A refused answer leaves the amount as it was, and the echo below then shows the old value
  // again.
  if (!AcceptNotNegative(app, value)) value = current;
  PutValue(app, row, col, echo, value, next);
  return value;
}

// Takes both answers before anything is refigured, so the sheet keeps its earlier results while
// the second amount is typed.
void EditAppraisalAndDownPayment(App& app) {
  Worksheet& ws = app.ws;
  ws.FhaAppraisedValue = EditAmount(app, 4, 28, 10, kAmount10, ws.FhaAppraisedValue, kRightLabels);
  BeginEditStep(app);  // each answer is a step of its own
  app.scr().ShowCursor(false);
  Put(app, 23, 1, Blanks(kCols));
  ws.AdditionalDownPayment = EditAmount(app, 9, 30, 8, "#####.##", ws.AdditionalDownPayment, kEdge);
  app.scr().ShowCursor(false);
  Put(app, 25, 1, kHelpEdit, Pair::Status);
  SelectPair(app, Pair::Normal);
  // Both answers are in the record by now. The screen figures and the seller's share are taken
  // after this run, so that they rest on its results.
  RunFhaCalculation(app.ws, app.fha, app.settings);
  const FhaScreenFigures figures = FigureFhaScreen(app.ws);
  ShowValues(app, figures);
  app.fha.SellerAllowablePct = SellerAllowablePct(app.ws);
  ShowSellerCosts(app, figures, false);
  BeginEditStep(app);
}

}  // namespace

void ShowFhaAcquisitionScreen(App& app) {
  ScreenModel& scr = app.scr();
  SelectPair(app, Pair::Normal);
  scr.Clear();
  DrawFrame(app);
  Put(app, 23, 25, Blanks(30));
  // Shows the record as it was stored, before the first calculation changes it.
  RefigureAndShow(app);
  RunFhaCalculation(app.ws, app.fha, app.settings);
  const FhaScreenFigures figures = FigureFhaScreen(app.ws);
  app.fha.SellerAllowablePct = SellerAllowablePct(app.ws);
  ShowValues(app, figures);
  ShowSellerCosts(app, figures);
  scr.ShowCursor(false);
  // Brings the cost totals in the record up to date; the calculation and the display then run once
  // more, so the final sheet follows them. The row 6 seller's cost is not repainted and keeps its
  // warning colours.
  ComputeCostTotals(app.ws);
  DrawFrame(app);
  RunFhaCalculation(app.ws, app.fha, app.settings);
  RefigureAndShow(app);
  // Removes the seller-cost warning, if there was one, to make room for the selector.
  Put(app, 24, 1, Blanks(kCols), Pair::Status);

  // Opens in state A, so ENTER pressed at once leaves without an edit.
  bool stateB = false;
  DrawSelector(app, stateB, kHelpOpening);
  for (;;) {
    const std::string key = app.con.WaitKey();
    if (key == keys::kEsc) break;
    // With two states, either arrow and TAB all do the same thing: switch to the other one.
    if (key == keys::kLeft || key == keys::kRight || key == keys::kTab) {
      stateB = !stateB;
      DrawSelector(app, stateB, stateB ? kHelpEdit : kHelpReturn);
    } else if (key == keys::kEnter) {
      // TAB then ENTER edits, and the selector stays in state B, so a further ENTER edits again;
      // TAB then ENTER after that leaves.
      if (!stateB) break;
      BeginEditStep(app);
      EditAppraisalAndDownPayment(app);
      DrawSelector(app, stateB, kHelpEdit);
    }
  }
  SelectPair(app, Pair::Normal);
  scr.Clear();
}

}  // namespace mv

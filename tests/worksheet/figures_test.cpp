// The figures are worked out in one step before a screen is drawn; the
// drawing shows the record as it stands and changes nothing.
#include "money/figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "support/sample_sales.h"
#include "support/session.h"
#include "worksheet/screen.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

void DrawWorksheet(App& app, const WorksheetFigures& figures) {
  DrawWorksheetLabels(app);
  ShowWorksheetValues(app);
  ShowResults(app, figures);
  ShowPaymentLine(app);
}

TEST(WorksheetFigures, DrawingShowsThemAsStoredAndRefigureChangesThem) {
  test::Session s;
  Worksheet& ws = s.app.ws;
  ws = test::ConventionalSale();  // the loan and the payment not worked out yet
  ws.SellerPointsPct = 2;
  ws.SellerTotalCost = 12.5f;
  ws.SellerNetProceeds = 7;
  ws.TotalMonthlyPayment = 3;
  const AppState before = s.app;
  DrawWorksheet(s.app, {});
  EXPECT_EQ(s.app.ws, before.ws);
  EXPECT_EQ(s.app.fha.FhaAppraisalLimit, before.fha.FhaAppraisalLimit);
  const auto shown = [&s] {
    return std::array{s.con.Text(4, 69, 11), s.con.Text(10, 20, 9), s.con.Text(17, 29, 11),
                      s.con.Text(20, 29, 11), s.con.Text(21, 73, 7)};
  };
  EXPECT_EQ(shown(), (std::array<std::string, 5>{"       0.00", "     0.00", "      12.50",
                                                 "       7.00", "   3.00"}));

  const WorksheetFigures figures = Refigure(ws, s.app.fha, s.app.settings, true);
  DrawWorksheet(s.app, figures);
  EXPECT_EQ(shown(), (std::array<std::string, 5>{"   80000.00", "  1600.00", "    1600.00",
                                                 "   98400.00", " 702.06"}));

  // The FHA required to close is a figure of its own, shown as given.
  ws.LoanType = "2";
  ShowResults(s.app, {1234.5f});
  EXPECT_EQ(s.con.Text(19, 45, 35), "PLUS FHA REQD TO CLOSE      1234.50");
}

// Without items the pass keeps the record's worked-out items as they stand
// (a loan amount typed at item 7 stays) and still refigures the payment.
TEST(WorksheetFigures, APassWithoutItemsKeepsThem) {
  test::Session s;
  Worksheet& ws = s.app.ws;
  ws = test::ConventionalSale();
  Refigure(ws, s.app.fha, s.app.settings, true);
  ws.LoanAmount = 50000;
  Refigure(ws, s.app.fha, s.app.settings, false);
  EXPECT_EQ(ws.LoanAmount, 50000);
  const float halfLoanPayment = ws.PrincipalInterest;
  Refigure(ws, s.app.fha, s.app.settings, true);
  EXPECT_EQ(ws.LoanAmount, 80000);
  EXPECT_LT(halfLoanPayment, ws.PrincipalInterest);
}

// The file view works out what the worksheet does, to the last bit; only
// the buyer's cost is its own (the down payment and total cost, no credits),
// and it works out no payment.
TEST(FileViewFigures, EqualTheWorksheets) {
  const struct {
    const char* name;
    std::function<Worksheet()> sale;
  } sales[] = {{"conventional", test::ConventionalSale},
               {"filled", test::FilledWorksheet},
               {"FHA", test::FhaSale},
               {"filled FHA", test::FilledFhaWorksheet}};
  for (const auto& sale : sales) {
    SCOPED_TRACE(sale.name);
    const Settings settings;
    Worksheet sheet = sale.sale(), view = sale.sale();
    FhaFigures sheetFha, viewFha;
    Refigure(sheet, sheetFha, settings, true);
    FigureFileView(view, viewFha, settings);
    EXPECT_EQ(view.SellerNetProceeds, sheet.SellerNetProceeds);
    EXPECT_EQ(view.BuyerCashAtClosing,
              static_cast<float>(static_cast<double>(view.BuyerTotalCost) + view.DownPayment));
    if (sheet.BuyerCredits == 0 && !IsFhaLoan(sheet)) {
      EXPECT_EQ(view.BuyerCashAtClosing, sheet.BuyerCashAtClosing);
    }
    view.BuyerCashAtClosing = sheet.BuyerCashAtClosing;
    for (float Worksheet::*payment :
         {&Worksheet::PrincipalInterest, &Worksheet::PaymentInterest, &Worksheet::PaymentPrincipal,
          &Worksheet::TotalMonthlyPayment})
      view.*payment = sheet.*payment;
    EXPECT_EQ(view, sheet);
    EXPECT_EQ(viewFha.FhaAppraisalLimit, sheetFha.FhaAppraisalLimit);
  }
}

// The worksheet leaves alone a row that holds what it would write there;
// forgotten, every row of values is written afresh, to the same cells.
TEST(WorksheetScreen, ForgottenRowsAreWrittenAfresh) {
  test::Session s;
  s.app.ws = test::FilledWorksheet();
  ForgetDrawnWorksheetRows();
  DrawWorksheetLabels(s.app);
  ShowWorksheetValues(s.app);
  const ScreenModel& scr = s.con.Screen();
  const auto stamps = [&scr] {
    std::array<std::uint64_t, kRows + 1> st{};
    for (int row = 2; row <= 16; ++row) st[static_cast<std::size_t>(row)] = scr.RowStamp(row);
    return st;
  };
  const auto drawn = stamps();
  const std::string screen = test::Shown(scr);
  ShowWorksheetValues(s.app);
  EXPECT_EQ(stamps(), drawn);
  ForgetDrawnWorksheetRows();
  ShowWorksheetValues(s.app);
  const auto again = stamps();
  for (int row = 2; row <= 16; ++row)
    if (row != 6) {
      EXPECT_NE(again[static_cast<std::size_t>(row)], drawn[static_cast<std::size_t>(row)]) << row;
    }
  EXPECT_EQ(test::Shown(scr), screen);
}

}  // namespace
}  // namespace mv

#include "worksheet/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "app/edit_loop.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::kBright;
using test::kNormal;
using test::kStatus;
using test::RowUtf8;
using test::Shown;

// The worksheet as it first waits for a choice: labels, cleared values and
// the menu bar.
TEST(WorksheetScreen, EnteringShowsLabelsZeroValuesAndMenuBar) {
  test::Session s;
  EXPECT_FALSE(s.Run(RunWorksheet));
  const ScreenModel& scr = s.con.Screen();
  EXPECT_EQ(Shown(scr),
            R"(                            SALES / PURCHASE WORKSHEET        DATE:  12-22-2026
1►BUYER                                2►SELLER
3►PROPERTY                                   4►Loan Type: _ 1►Conv  2►FHA  3►VA
5►SALES PRICE:         0.00 6►DOWN PAYMENT       0.00  7►LOAN AMOUNT       0.00
8►RATE %  0.00   8►TERM   0         9►PMI/MIP/VA FEE FINANCED (Y/N)  N  % 0.000
   SALES COST        SELLER      BUYER      SALES COST       SELLER      BUYER
10►BROKERAGE %0.000     0.00       0.00  20►HZD Ins. ESCROW     0.00       0.00
11►LEGAL FEE'S....      0.00       0.00  21►TRANSFER FEE...     0.00       0.00
12►SURVEY* .......      0.00       0.00  22►OTHER ESCROW...     0.00       0.00
13►DIS-POINTS 0.000     0.00       0.00  23►OTHER..........     0.00       0.00
14►LOAN ORIG*%0.000     0.00       0.00  24►OTHER..........     0.00       0.00
15►LOAN BALANCE...      0.00       0.00  25►CREDIT REPORT*      0.00       0.00
16►PMI/MIP ESCROW       0.00       0.00  26►RECORDING FEE*      0.00       0.00
17►INSPECTIONS          0.00       0.00  27►PMI/MIP/VA 0.00     0.00       0.00
18►TAX ESCROW.....      0.00       0.00  28►APPRAISAL* ....     0.00       0.00
19►TITLE INS.*          0.00       0.00  29►WARRANTY.......     0.00       0.00
   TOTAL SELLERS COST   $          0.00     TOTAL BUYERS COST     $        0.00
31►LESS SELLERS CREDITS $          0.00  30►LESS BUYERS CREDITS   $        0.00
   SALES PRICE          $          0.00     PLUS DOWN PAYMENT     $        0.00
   SELLERS NET PROCEEDS $          0.00     BUYER'S COST @ CLOSING$        0.00
32►Fees + Pri   0.00  Int   0.00  Ins  0.00  Tax  0.00 PMI  0.00 = Pmt $   0.00

                          Enter Choice and Press ENTER
   ◄V► View a report before printing   ◄S► Side-by-side comparison
 ◄/►Calculator ◄#►Change ◄P►Print ◄F►File  ◄A►Amortize  ◄FHA►  ◄N►New  ◄Q► Quit
)");
  // The choice is read at row 23, column 57 with the cursor shown.
  EXPECT_TRUE(scr.CursorVisible());
  EXPECT_EQ(scr.Row(), 23);
  EXPECT_EQ(scr.Col(), 57);

  // Title row in the status pair, everything else in the normal pair except
  // the menu keys.
  for (int col : {1, 40, 63, 70, 80}) EXPECT_EQ(ColoursAt(scr, 1, col), kStatus) << col;
  for (auto [row, col] : {std::pair{2, 1},
                          {4, 20},
                          {17, 4},
                          {21, 79},
                          {23, 30},
                          {25, 1},
                          {25, 2},
                          {25, 4},
                          {25, 5},
                          {25, 61},
                          {25, 80}})
    EXPECT_EQ(ColoursAt(scr, row, col), kNormal) << row << "," << col;
  for (int col : {3, 17, 27, 36, 45, 58, 59, 60, 65, 73})
    EXPECT_EQ(ColoursAt(scr, 25, col), kBright) << col;
  EXPECT_EQ(ColoursAt(scr, 25, 61), kNormal);
  // V and S, for which the bar has no room, in its style on row 24.
  for (int col : {5, 41}) EXPECT_EQ(ColoursAt(scr, 24, col), kBright) << col;
  for (int col : {4, 6, 7, 40, 42, 80}) EXPECT_EQ(ColoursAt(scr, 24, col), kNormal) << col;
}

TEST(WorksheetScreen, DateIsMonthDayYear) {
  test::Session s;
  s.con.date = {3, 4, 2027};
  DrawWorksheetLabels(s.app);
  EXPECT_EQ(s.con.Text(1, 63, 18), "DATE:  03-04-2027 ");
}

// Items 10, 13 and 14 have room for one percent: the seller's if above 0,
// else the buyer's.
TEST(WorksheetScreen, PercentPlaceShowsOneSide) {
  struct Case {
    float seller, buyer;
    const char* shown;
  } cases[] = {
      {0, 3, "3.000"}, {2, 3, "2.000"}, {0, 1.5f, "1.500"}, {0, 0, "0.000"}, {-1, 2, "2.000"}};
  for (const Case& c : cases) {
    test::Session s;
    Worksheet& ws = s.app.ws;
    ws.SellerBrokeragePct = ws.SellerPointsPct = ws.SellerOriginationPct = c.seller;
    ws.BuyerBrokeragePct = ws.BuyerPointsPct = ws.BuyerOriginationPct = c.buyer;
    ShowWorksheetValues(s.app);
    for (int row : {7, 10, 11})
      EXPECT_EQ(s.con.Text(row, 15, 5), c.shown) << c.seller << "/" << c.buyer << " row " << row;
  }
}

// Item 27 shows a percent only when one side alone has one; for an FHA loan
// with a fee answer it shows the MIP percent instead.
TEST(WorksheetScreen, MortgageInsurancePercent) {
  struct Case {
    float seller, buyer;
    const char* loanType;
    const char* fee;
    const char* shown;
  } cases[] = {
      {1.25f, 0, "1", "N", "1.25"}, {0, 2, "1", "N", "2.00"},    {1, 0.5f, "1", "N", "0.00"},
      {0, 0, "1", "N", "0.00"},     {1, 0.5f, "2", "y", "3.80"}, {0, 0, "2", "N", "3.80"},
  };
  for (const Case& c : cases) {
    test::Session s;
    Worksheet& ws = s.app.ws;
    ws.SellerMortgageInsPct = c.seller;
    ws.BuyerMortgageInsPct = c.buyer;
    ws.LoanType = c.loanType;
    ws.FeeFinanced = c.fee;
    ws.FinancedFeePct = 3.8f;
    ShowWorksheetValues(s.app);
    EXPECT_EQ(s.con.Text(14, 56, 4), c.shown)
        << c.seller << "/" << c.buyer << " loan " << c.loanType << " fee " << c.fee;
  }
}

// Values at their places. Texts as typed run on over what stands to their
// right, and an overflowing number pushes past its field: what is written
// later in the table covers them.
TEST(WorksheetScreen, ValuesAtTheirPlaces) {
  test::Session s;
  Worksheet& ws = s.app.ws;
  ws.BuyerName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";  // 40: 30 shown
  ws.SellerName = "SAM SELLER";
  ws.PropertyAddress = "12 ELM STREET";
  ws.LoanType = "1 CONVENTIONAL";
  ws.FeeFinanced = "n";
  ws.InterestRate = 7.25f;
  ws.TermYears = 30;
  ws.SellerBrokeragePct = 12.5f;  // overflows "#.###" under the seller's cost
  ws.SellerBrokerage = 1000000;   // overflows its picture
  ws.BuyerBrokerage = 12.5f;
  ws.Other1Name = "COURIER AND DELIVERY";  // 20: runs under the seller's amount
  ws.SellerOther1 = 50;
  ws.Other2Name = "ABCDEFGHIJKLMNO";
  ws.SellerLoanPayoff = 12345678;  // overflows under the buyer's payoff
  ws.BuyerLoanPayoff = 1234567.5f;
  ws.SellerMortgageInsPct = 12.5f;  // overflows "#.##" under the seller's amount
  ws.BuyerCredits = 500;
  DrawWorksheetLabels(s.app);
  ShowWorksheetValues(s.app);
  EXPECT_EQ(s.con.Text(2, 10, 30), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  EXPECT_EQ(s.con.Text(2, 49, 32), "SAM SELLER                      ");
  EXPECT_EQ(s.con.Text(3, 12, 30), "12 ELM STREET                 ");
  EXPECT_EQ(s.con.Text(3, 59, 22), "1 CONVENTIONALA  3\x10VA ");
  EXPECT_EQ(s.con.Text(5, 70, 1), "N");
  EXPECT_EQ(s.con.Text(5, 1, 29), "8\x10RATE %  7.25   8\x10TERM  30  ");
  // A seller amount of a million runs to column 30; the buyer's follows. A
  // figure with no room before the next one shows "%" and its whole dollars
  // over its field, or stars when even they do not fit, never the first
  // digits of itself.
  EXPECT_EQ(s.con.Text(7, 15, 25), "%13  %1000000.00    12.50");
  EXPECT_EQ(s.con.Text(10, 42, 38),
            "23\x10"
            "COURIER AND DEL    50.00       0.00");
  EXPECT_EQ(s.con.Text(11, 42, 19),
            "24\x10"
            "ABCDEFGHIJKLMNO ");
  EXPECT_EQ(s.con.Text(12, 19, 21), "%12345678  1234567.50");
  EXPECT_EQ(s.con.Text(14, 56, 13), "%13      0.00");
  EXPECT_EQ(s.con.Text(18, 71, 9), "   500.00");
}

// A refresh leaves every row of values as a fresh drawing of the worksheet
// would, whatever happened on the screen or in the record since the last.
TEST(WorksheetScreen, RefreshMatchesAFreshDrawing) {
  const struct Case {
    const char* name;
    std::function<void(App&)> change;
  } cases[] = {
      {"nothing", [](App&) {}},
      {"a row written over", [](App& app) { Put(app, 8, 5, "XXXXXXXXXXXXXXXXXXXX"); }},
      {"a row written over with what it held",
       [](App& app) { Put(app, 9, 1, app.scr().Text(9, 1, 20)); }},
      {"a figure", [](App& app) { app.ws.SellerLegal = 250; }},
      {"a shorter name", [](App& app) { app.ws.SellerName = "AB"; }},
      {"an FHA loan", [](App& app) { app.ws.LoanType = "2"; }},
      {"the colours", [](App& app) { app.settings.colours.TextFg = 15; }},
      {"the screen cleared", [](App& app) { app.scr().Clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s;
    s.app.ws.SellerName = "SAM SELLER";
    s.app.ws.FeeFinanced = "Y";
    s.app.ws.SellerLegal = 100;
    DrawWorksheetLabels(s.app);
    ShowWorksheetValues(s.app);
    c.change(s.app);
    ShowWorksheetValues(s.app);

    test::Session fresh;
    fresh.app.ws = s.app.ws;
    fresh.app.settings = s.app.settings;
    DrawWorksheetLabels(fresh.app);
    ShowWorksheetValues(fresh.app);
    const ScreenModel &scr = s.con.Screen(), &want = fresh.con.Screen();
    for (int row = 2; row <= 16; ++row) {
      if (row == 6) continue;  // labels alone
      EXPECT_TRUE(std::equal(&scr.At(row, 1), &scr.At(row, 1) + kCols, &want.At(row, 1)))
          << "row " << row << ":\n"
          << RowUtf8(scr, row) << "\n"
          << RowUtf8(want, row);
    }
    EXPECT_EQ(std::pair(scr.Row(), scr.Col()), std::pair(want.Row(), want.Col()));
    EXPECT_EQ(std::pair(scr.Fg(), scr.Bg()), std::pair(want.Fg(), want.Bg()));
  }
}

TEST(WorksheetScreen, PaymentLine) {
  test::Session s;
  Worksheet& ws = s.app.ws;
  ws.PaymentPrincipal = 44.24f;
  ws.PaymentInterest = 833.33f;
  ws.MonthlyInsurance = 41.67f;
  ws.MonthlyTaxes = 150;
  ws.BuyerMipEscrow = 83.02f;
  ws.TotalMonthlyPayment = 1110.75f;
  ShowPaymentLine(s.app);
  EXPECT_EQ(test::RowUtf8(s.con.Screen(), 21),
            "32►Fees + Pri  44.24  Int 833.33  Ins 41.67  Tax150.00 PMI 41.51 = Pmt $1110.75 ");
  EXPECT_FALSE(s.con.Screen().CursorVisible());

  // A payment of 10,000 or more cannot be shown whole before column 80: the
  // overflow mark and the whole dollars over its field, stars when even
  // they do not fit, never its first digits.
  const struct {
    float interest, total;
    const char* shown;  // from the interest's label
  } wide[] = {
      {10201.5f, 11636.14f, "Int%10202   Ins 41.67  Tax150.00 PMI 41.51 = Pmt $%11636  "},
      {833.33f, 175514.31f, "Int 833.33  Ins 41.67  Tax150.00 PMI 41.51 = Pmt $%175514 "},
      {833.33f, 12345678, "Int 833.33  Ins 41.67  Tax150.00 PMI 41.51 = Pmt $%****** "},
      {-10201.5f, 1110.75f, "Int%-10202  Ins 41.67  Tax150.00 PMI 41.51 = Pmt $1110.75 "},
  };
  for (const auto& w : wide) {
    ws.PaymentInterest = w.interest;
    ws.TotalMonthlyPayment = w.total;
    ShowPaymentLine(s.app);
    EXPECT_EQ(s.con.Text(21, 23, 58), w.shown);
  }
  EXPECT_EQ(s.con.Row(22), std::string(80, ' '));
}

}  // namespace
}  // namespace mv

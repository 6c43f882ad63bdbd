// The worksheet paths of an FHA loan: items 4, 5, 6 and 27, the FHA choice's
// figures on the worksheet, the new-worksheet walk and failures on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "costs/cost_grid.h"
#include "support/sample_sales.h"
#include "support/session.h"

namespace mv {
namespace {

// A console that notes row 1 at every key read: which screen is up.
class TitleConsole : public TestConsole {
 public:
  using TestConsole::TestConsole;
  std::vector<std::string> row1;

 protected:
  std::string NextKey(bool wait) override {
    row1.push_back(Screen().Text(1));
    return TestConsole::NextKey(wait);
  }
};

struct WorksheetSession {
  explicit WorksheetSession(const std::string& keys) : con(keys), app(con) {
    ApplyColourScheme(app.settings);
  }
  // The worked example as an FHA worksheet.
  WorksheetSession& Example() {
    app.ws = test::FhaSale();
    return *this;
  }
  void Run() { EXPECT_THROW(RunWorksheet(app), ScriptEnded); }
  bool FhaScreenRead() const {
    return std::any_of(con.row1.begin(), con.row1.end(), [](const std::string& r) {
      return r.find("FHA ACQUISITION") != std::string::npos;
    });
  }
  TitleConsole con;
  App app;
};

std::string SkipCostScreen(int item) {
  std::string keys;
  for (const CostCell& cell : CostScreen(item).cells)
    if (cell.row != 0 && cell.kind != CellKind::Shown) keys += "\r";
  return keys + "\r";
}

// Item 4: "1" and "3" go on to item 27's percents; "2" to the MIP percent.
TEST(FhaWorksheet, LoanTypeAnswers) {
  WorksheetSession conv("4\r1\r1\r0.5\r");
  conv.app.ws.SalesPrice = 100000;
  conv.app.ws.DownPayment = 20000;
  conv.Run();
  EXPECT_EQ(conv.app.ws.SellerMortgageInsPct, 1);
  EXPECT_EQ(conv.app.ws.BuyerMortgageInsPct, 0.5f);
  EXPECT_EQ(conv.app.ws.SellerMortgageIns, 800);
  EXPECT_EQ(conv.con.Text(14, 60, 20), "   800.00     400.00");

  WorksheetSession va("4\r3\r");
  va.Run();
  EXPECT_NE(va.con.Row(23).find("Enter % VA Multiplier"), std::string::npos);

  // "2" and a MIP percent: the refresh runs the FHA figures.
  WorksheetSession fha("4\r2\r2.25\r");
  fha.Example().app.ws.LoanType = "1";
  fha.Run();
  EXPECT_EQ(fha.app.ws.LoanAmount, 97648.75f);
  EXPECT_EQ(fha.con.Text(4, 69, 11), "   97648.75");
  EXPECT_EQ(fha.con.Text(4, 43, 11), "    4500.00");
}

// Item 5 on an FHA loan opens the FHA screen with the new price.
TEST(FhaWorksheet, SalePriceOpensTheFhaScreen) {
  WorksheetSession s("5\r90000\r\x1b");
  s.Example().Run();
  EXPECT_TRUE(s.FhaScreenRead());
  EXPECT_EQ(s.con.row1.back().substr(28, 26), "SALES / PURCHASE WORKSHEET");
  // 90,000: maximum 86,000, appraisal limit 97,750; MIP 1,935.
  EXPECT_EQ(s.app.ws.FhaMaximumMortgage, 86000);
  EXPECT_EQ(s.con.Text(4, 69, 11), "   87935.00");
}

// Item 6 on an FHA loan is the additional down payment.
TEST(FhaWorksheet, AdditionalDownPayment) {
  WorksheetSession s("6\r1000\r");
  s.Example().Run();
  EXPECT_EQ(s.app.ws.AdditionalDownPayment, 1000);
  EXPECT_EQ(s.app.ws.DownPayment, 5500);
  EXPECT_EQ(s.con.Text(4, 43, 11), "    5500.00");
  EXPECT_EQ(s.con.Text(4, 69, 11), "   96626.25");  // 94,500 + 2.25 %
}

// An automatic premium follows the FHA figures at every refresh, and
// outside an FHA loan it stays until item 19 is answered again.
TEST(FhaWorksheet, AutomaticPremiumFollowsTheFhaLoan) {
  // 317.80 on the 97,648.75 loan; the refresh's two passes make it 318.70 on
  // 97,904.38; 1,000 more down makes the loan 96,881.88 and the premium 315.70.
  WorksheetSession title("19\rA\r\rB\r");
  title.Example().Run();
  EXPECT_EQ(title.con.Text(16, 31, 9), "   318.70");
  EXPECT_EQ(title.app.ws.BuyerTitleMode, 1);
  WorksheetSession more("19\rA\r\rB\r6\r1000\r");
  more.Example().Run();
  EXPECT_EQ(more.con.Text(16, 31, 9), "   315.70");
  EXPECT_EQ(more.con.Text(4, 69, 11), "   96881.88");

  WorksheetSession conv("19\rA\rS\rB\r5\r200000\r");
  conv.app.ws.LoanType = "1";
  conv.app.ws.SalesPrice = 150000;
  conv.Run();
  EXPECT_EQ(conv.con.Text(16, 20, 20), "   575.00     450.00");
  EXPECT_EQ(conv.con.Text(4, 69, 11), "  200000.00");
}

// The walk for an FHA loan: no down payment asked, the MIP percent after
// the fee answer, then the FHA screen, where the appraisal is typed.
TEST(FhaWorksheet, NewWorksheetWalk) {
  const std::string esc = "\x1b";
  std::string keys = "N\r\r\r\r2\r100000\r10\r30\rY\r2.25\r";
  keys += std::string(keys::kTab) + "\r100000\r\r" + esc;  // the FHA screen
  keys += "\r\r" + SkipCostScreen(11) + "\r\r\r\r\r\r";    // brokerage, survey, points, origination
  keys += SkipCostScreen(15) + "\r\r" + SkipCostScreen(17) + SkipCostScreen(18) + "\r";
  keys += SkipCostScreen(20) + "\r\r" + SkipCostScreen(22) + "\r\r\r\r\r\r\r\r";
  keys += SkipCostScreen(26) + "\r\r\r\r\r\r";  // mortgage insurance, appraisal, warranty
  keys += SkipCostScreen(30) + SkipCostScreen(31) + SkipCostScreen(32);
  WorksheetSession s(keys);
  s.Run();
  EXPECT_TRUE(s.FhaScreenRead());
  EXPECT_EQ(s.con.KeysLeft(), 0u);
  const Worksheet& ws = s.app.ws;
  EXPECT_EQ(ws.LoanType, "2");
  EXPECT_EQ(ws.FhaMark, "X");
  EXPECT_EQ(ws.FhaAppraisedValue, 100000);
  EXPECT_EQ(ws.LoanAmount, 97648.75f);
  EXPECT_EQ(ws.DownPayment, 4500);
  EXPECT_EQ(s.con.Text(4, 69, 11), "   97648.75");
  EXPECT_EQ(s.con.Text(19, 45, 35), "PLUS FHA REQD TO CLOSE      4500.00");
  EXPECT_EQ(s.con.Text(21, 1, 80),
            "32\x10"
            "Fees + Pri  43.20  Int 813.74  Ins  0.00  Tax  0.00 PMI  0.00 = Pmt $ 856.94 ");
}

// A figure beyond single precision fails the step: the worksheet comes back
// with the record as the step found it.
TEST(FhaWorksheet, OverflowGoesToTheTrap) {
  test::Session s("5\r34" + std::string(37, '0') + "\r\x1bQ\r");
  Worksheet& ws = s.app.ws;
  ws = test::FhaSale();
  ws.BuyerSurvey = 1e37f;  // the acquisition passes the float range
  EXPECT_TRUE(s.Run([](App& app) { RunTrapped(app, true, RunWorksheet); }));
  EXPECT_EQ(ws.SalesPrice, 100000);
  EXPECT_NE(std::find(s.con.beeps.begin(), s.con.beeps.end(), BeepRecord{2500, 2}),
            s.con.beeps.end());
  const std::string shown = s.con.Screen().Dump();
  EXPECT_EQ(shown.find("inf"), std::string::npos);
  EXPECT_EQ(shown.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace mv

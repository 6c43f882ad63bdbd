#include "app/edit_loop.h"

#include <gtest/gtest.h>

#include "costs/cost_grid.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "support/memory_port.h"
#include "support/sample_sales.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::kNormal;
using test::kStatus;
using test::RowUtf8;

std::string B(int n) {
  return std::string(n, ' ');
}

// A console that looks at row 23 when the first-pass hint pauses.
class HintConsole : public TestConsole {
 public:
  using TestConsole::TestConsole;
  void Pause(double seconds) override {
    rowAtPause = Screen().Text(23);
    colourAtPause = test::ColoursAt(Screen(), 23, 1);
    TestConsole::Pause(seconds);
  }
  std::string rowAtPause;
  test::Colours colourAtPause{};
};

// A console that notes, at every key read, where the cursor stands and what
// rows 5, 23 and 25 show. It can also write over the "SALES COST" label and
// the start of row 22 once, just before a given read, to tell a redraw from a
// refresh.
class TraceConsole : public TestConsole {
 public:
  using TestConsole::TestConsole;
  struct Shot {
    int row, col;
    std::string row5, row23, row25;
  };
  std::vector<Shot> shots;
  long scribbleAt = -1;

 protected:
  std::string NextKey(bool wait) override {
    ScreenModel& scr = Screen();
    const int row = scr.Row(), col = scr.Col();
    if (KeysRead() == scribbleAt) {
      scr.Locate(6, 4);
      scr.Print("XXXXXXXXXX");
      scr.Locate(22, 1);
      scr.Print(std::string(40, 'Y'));
      scr.Locate(row, col);
    }
    shots.push_back({row, col, scr.Text(5), scr.Text(23), scr.Text(25)});
    return TestConsole::NextKey(wait);
  }
};

TEST(WorksheetLoop, FirstPassHintOncePerVisit) {
  HintConsole con("C\rc\r");
  App app(con);
  ApplyColourScheme(app.settings);
  EXPECT_THROW(RunWorksheet(app), ScriptEnded);
  EXPECT_EQ(Cp437ToUtf8(con.rowAtPause),
            "            ◄N►NEW = FILL OUT ALL THE ENTRY BLANKS IN A NEW WORKSHEET           ");
  EXPECT_EQ(con.colourAtPause, kStatus);
  // Three passes, one hint.
  EXPECT_EQ(con.beeps, (std::vector<BeepRecord>{{1500, 1}}));
  EXPECT_EQ(con.pauses, (std::vector<double>{3}));
  EXPECT_EQ(con.Row(23), B(26) + "Enter Choice and Press ENTER" + B(26));
  EXPECT_EQ(ColoursAt(con.Screen(), 23, 1), kNormal);

  // A new visit shows it again.
  con.Type("Q\r");
  RunWorksheet(app);
  EXPECT_EQ(con.beeps.size(), 2u);
}

TEST(WorksheetLoop, QuitClearsTheScreen) {
  test::Session s("Q\r");
  EXPECT_TRUE(s.Run(RunWorksheet));
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(s.con.Row(row), B(80)) << row;
  EXPECT_EQ(ColoursAt(s.con.Screen(), 1, 1), kNormal);
}

// Choices are compared exactly: anything else does nothing.
TEST(WorksheetLoop, ChoicesMatchExactly) {
  struct Case {
    const char* choice;
    float price;
  } cases[] = {{"5", 123}, {" 5", 0}, {"05", 0}, {"5 ", 0}, {"C", 0}, {"c", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.choice + "\"");
    test::Session s(std::string(c.choice) + "\r123\r");
    EXPECT_FALSE(s.Run(RunWorksheet));
    EXPECT_EQ(s.app.ws.SalesPrice, c.price);
    EXPECT_EQ(s.con.Text(4, 17, 11), c.price ? "     123.00" : "       0.00");
  }
}

// "FHA" makes the loan FHA and opens the FHA acquisition screen; ESC leaves
// it, and the worksheet shows the FHA figures.
TEST(WorksheetLoop, FhaChoiceInEitherCaseOnly) {
  struct Case {
    const char* choice;
    const char* loanType;
  } cases[] = {{"FHA", "2"}, {"fha", "2"}, {"Fha", "1"}, {"FHa", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    TraceConsole con(std::string(c.choice) + "\r\x1b");
    App app(con);
    ApplyColourScheme(app.settings);
    Worksheet& ws = app.ws;
    ws = test::FhaSale();
    ws.LoanType = "1";  // conventional, so that the fee stays financed
    ws.ConvMark = "X";
    EXPECT_THROW(RunWorksheet(app), ScriptEnded);
    const bool fha = std::string(c.loanType) == "2";
    EXPECT_EQ(ws.LoanType, c.loanType);
    EXPECT_EQ(ws.FhaMark, fha ? "X" : "");
    EXPECT_EQ(ws.ConvMark, fha ? "" : "X");
    // The ESC was read on the FHA screen, or as the next choice.
    EXPECT_EQ(con.shots[con.shots.size() - 2].row23.find("Enter Choice"),
              fha ? std::string::npos : 26u);
    EXPECT_EQ(con.Text(3, 59, 1), c.loanType);
    EXPECT_EQ(con.Text(19, 45, 23), fha ? "PLUS FHA REQD TO CLOSE " : "PLUS DOWN PAYMENT     $");
    EXPECT_EQ(con.Text(4, 69, 11), fha ? "   97648.75" : "  100000.00");
    EXPECT_EQ(con.Text(19, 69, 11), fha ? "    4500.00" : "       0.00");
  }
}

// A cost screen the walk opens, answered with ENTER in every cell and ENTER
// on EXIT.
std::string SkipCostScreen(int item) {
  std::string keys;
  for (const CostCell& cell : CostScreen(item).cells)
    if (cell.row != 0 && cell.kind != CellKind::Shown) keys += "\r";
  return keys + "\r";
}

// What each choice does to the worksheet afterwards. A loan amount typed
// with item 7 stands until a refresh recalculates it; a label written over
// comes back only with a redraw. Rows 17 to 21 follow the record on every
// pass. Spare ENTERs after a choice are empty choices, which do nothing.
TEST(WorksheetLoop, WhatEachChoiceRefreshesOrRedraws) {
  enum Then { Nothing, Refresh, Redraw };
  struct Case {
    std::string choice;
    Then then;
    std::string keys = "";
  } cases[] = {
      {"C", Nothing},  {"1", Nothing},  {"2", Nothing},  {"3", Nothing},  {"4", Refresh},
      {"5", Refresh},  {"6", Refresh},  {"7", Nothing},  {"8", Refresh},  {"9", Refresh},
      {"10", Refresh}, {"12", Refresh}, {"13", Refresh}, {"14", Refresh}, {"16", Refresh},
      {"19", Refresh}, {"21", Refresh}, {"23", Refresh}, {"24", Refresh}, {"25", Refresh},
      {"27", Refresh}, {"28", Refresh}, {"29", Refresh}, {"A", Redraw},   {"a", Redraw},
      {"F", Redraw},   {"f", Redraw},   {"P", Nothing},  {"p", Nothing},  {"/", Nothing},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (int item : {11, 15, 17, 18, 20, 22, 26, 30, 31, 32})
    all.push_back({std::to_string(item), Redraw, SkipCostScreen(item)});
  // The amortization worksheet is left with Q.
  for (Case& c : all)
    if (c.choice == "A" || c.choice == "a") c.keys = "Q";
  for (const Case& c : all) {
    SCOPED_TRACE(c.choice);
    TraceConsole con("7\r5000\r" + c.choice + "\r" + c.keys + "\r\r\r\r");
    con.scribbleAt = 7;  // as the choice is typed
    App app(con);
    ApplyColourScheme(app.settings);
    Worksheet& ws = app.ws;
    ws = test::ConventionalSale();
    ws.LoanType = "";  // no loan type chosen
    EXPECT_THROW(RunWorksheet(app), ScriptEnded);
    const bool recalculated = c.then != Nothing;
    EXPECT_EQ(ws.LoanAmount, recalculated ? 80000 : 5000);
    EXPECT_EQ(con.Text(4, 69, 11), recalculated ? "   80000.00" : "    5000.00");
    EXPECT_EQ(con.Text(21, 73, 7), recalculated ? " 702.06" : "  43.88");
    EXPECT_EQ(con.Text(6, 4, 10), c.then == Redraw ? "SALES COST" : "XXXXXXXXXX");
    // The calculator draws over row 22 and columns 5 to 39 are blanked after
    // it, leaving its result; nothing else touches row 22.
    if (c.choice == "/") {
      EXPECT_EQ(con.Text(22, 1, 40), B(39) + "=");
    } else if (c.then == Nothing) {
      EXPECT_EQ(con.Text(22, 1, 40), std::string(40, 'Y'));
    }
  }
}

// After any choice the worksheet shows exactly what entering it afresh with
// the same record shows: no echo, panel, prompt or message is left behind.
// Each case types something, so values change where they can. The
// calculator's result stays on row 22 by design; item 7 is not recalculated.
TEST(WorksheetLoop, EveryChoiceLeavesTheWorksheetAsAFreshDraw) {
  const std::string wide = "1234567890123456789012345678901234567890";
  std::vector<std::pair<std::string, std::string>> cases = {
      {"1", wide},
      {"2", wide},
      {"3", wide + wide},
      {"4", "3\r2.5"},
      {"4", "2\r3"},
      {"4", "YESPLEASE"},
      {"5", "99999999999"},
      {"6", "100000000000"},
      {"8", "7.5\r29.5"},
      {"9", "YESPLEASE"},
      {"10", "6\r1"},
      {"12", "12345678\r1"},
      {"13", "1\r2"},
      {"14", "1\r-1"},
      {"16", "187.45\r187.45"},
      {"19", "1\r1"},
      {"21", "9999999\r1"},
      {"23", "1\r2"},
      {"24", "-1\r2"},
      {"25", "1\r2"},
      {"27", "1\r2"},
      {"28", "1\r2"},
      {"29", "1\r2"},
      {"A", "Q"},
      {"F", "Q"},
      {"P", "S"},
      {"P", "W"},
      {"FHA", "\r"},
      {"fha", "\r"},
      {"N", ""},
  };
  for (int item : {11, 15, 17, 18, 20, 22, 26, 30, 31, 32})
    cases.push_back({std::to_string(item), "-1E38" + SkipCostScreen(item)});
  for (const auto& [choice, keys] : cases) {
    SCOPED_TRACE(choice + " " + keys);
    test::Session run(choice + "\r" + keys + "\r" + std::string(200, '\r'));
    MemoryPort printer;
    run.app.printer = &printer;
    Worksheet& ws = run.app.ws;
    ws = test::ConventionalSale();
    ws.BuyerName = "BUYER";
    ws.SellerTermite = 85;
    EXPECT_FALSE(run.Run(RunWorksheet));
    if (choice == "P") {
      EXPECT_FALSE(printer.bytes.empty());
    }
    test::Session fresh;
    static_cast<AppState&>(fresh.app) = run.app;
    EXPECT_FALSE(fresh.Run(RunWorksheet));
    EXPECT_EQ(test::Shown(run.con.Screen()), test::Shown(fresh.con.Screen()));
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c)
        ASSERT_EQ(test::ColoursAt(run.con.Screen(), r, c),
                  test::ColoursAt(fresh.con.Screen(), r, c))
            << r << "," << c;
  }
}

TEST(WorksheetLoop, LoanTypePrompt) {
  struct Case {
    const char* before;
    const char* keys;
    const char* after;
    const char* conv;
    const char* fha;
    const char* va;
  } cases[] = {
      {"3", "\r", "3", "", "", "X"},       {"", "1\r", "1", "X", "", ""},
      {"1", "2\r3.5\r", "2", "", "X", ""}, {"1", "3\r", "3", "", "", "X"},
      {"", "9\r", "9", "X", "", ""},  // treated as conventional by the recalculation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::Session s(std::string("4\r") + c.keys);
    Worksheet& ws = s.app.ws;
    ws.LoanType = c.before;
    ws.FhaMinimumDownPayment = 100;
    ws.AdditionalDownPayment = 50;
    EXPECT_FALSE(s.Run(RunWorksheet));
    EXPECT_EQ(ws.LoanType, c.after);
    EXPECT_EQ(ws.ConvMark, c.conv);
    EXPECT_EQ(ws.FhaMark, c.fha);
    EXPECT_EQ(ws.VaMark, c.va);
    EXPECT_EQ(ws.AdditionalDownPayment, std::string(c.after) == "1" ? 0 : 50);
    EXPECT_EQ(s.con.Text(3, 59, 1), c.after);
  }
}

TEST(WorksheetLoop, LoanTypePromptScreens) {
  // The picture's text field shows the first 22 characters.
  test::Session s("4\r");
  s.app.ws.LoanType = "3 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_FALSE(s.Run(RunWorksheet));
  EXPECT_EQ(s.con.Row(23),
            B(13) + "Enter Mortgage Loan Type - Current entry is 3 ABCDEFGHIJKLMNOPQRST ");
  EXPECT_EQ(ColoursAt(s.con.Screen(), 23, 1), kStatus);
  EXPECT_EQ(s.con.Row(25), kSkipKeyHelp);
  // No bar: the answer is typed straight over the loan type.
  EXPECT_EQ(ColoursAt(s.con.Screen(), 3, 59), kNormal);
  EXPECT_EQ(s.con.Screen().Row(), 3);
  EXPECT_EQ(s.con.Screen().Col(), 59);
  EXPECT_TRUE(s.con.Screen().CursorVisible());

  // "2" goes on to the MIP percent beside item 9.
  test::Session fha("4\r2\r");
  fha.app.ws.FinancedFeePct = 1.75f;
  EXPECT_FALSE(fha.Run(RunWorksheet));
  EXPECT_EQ(fha.con.Row(23),
            " Enter Mortgage Ins. multiplier in % - Current entry amount is          1.75 %  ");
  EXPECT_EQ(fha.con.Row(25), kSkipKeyHelp);
  EXPECT_EQ(fha.con.Text(5, 74, 6), B(6));
  EXPECT_EQ(ColoursAt(fha.con.Screen(), 5, 74), kStatus);
  EXPECT_EQ(fha.con.Screen().Row(), 5);
  EXPECT_EQ(fha.con.Screen().Col(), 74);
}

TEST(WorksheetLoop, FeeFinancedPrompt) {
  test::Session s("9\r");
  s.app.ws.LoanType = "1";
  EXPECT_FALSE(s.Run(RunWorksheet));
  // The recalculation has made the empty answer "N".
  EXPECT_EQ(s.con.Row(23),
            B(9) + "Is Mortgage Insurance Financed Yes / No, Current entry is N" + B(12));
  EXPECT_EQ(s.con.Row(25), kSkipKeyHelp);
  EXPECT_EQ(s.con.Screen().Row(), 5);
  EXPECT_EQ(s.con.Screen().Col(), 70);

  // An answer counts by its first non-blank letter; anything else is N.
  const struct {
    const char* typed;
    const char* stored;
  } answers[] = {{"y", "Y"}, {"YES", "Y"}, {" No", "N"}, {"yup", "Y"}, {"X", "N"}, {"", "N"}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.typed);
    test::Session typed(std::string("9\r") + a.typed + "\r9\r\r");
    typed.app.ws.LoanType = "1";
    EXPECT_FALSE(typed.Run(RunWorksheet));
    EXPECT_EQ(typed.app.ws.FeeFinanced, a.stored);
    EXPECT_EQ(typed.con.Text(5, 70, 1), a.stored);
  }
}

// In the new-worksheet walk an empty loan type, or one whose number is above
// 3, becomes "1"; anything else stays as typed.
TEST(WorksheetLoop, NewWorksheetLoanType) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"7", "1"}, {"", "1"}, {"3.5", "1"}, {"0", "0"}, {"x", "x"}, {"2", "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::Session s(std::string("N\r\r\r\r") + c.typed + "\r");
    s.app.ws.BuyerName = "OLD NAME";
    EXPECT_FALSE(s.Run(RunWorksheet));
    EXPECT_EQ(s.app.ws.LoanType, c.stored);
    EXPECT_EQ(s.app.ws.BuyerName, "");
    EXPECT_EQ(s.con.Text(3, 59, 1), c.stored);
    // The walk goes on to the sales price.
    EXPECT_EQ(s.con.Screen().Row(), 4);
    EXPECT_EQ(s.con.Screen().Col(), 17);
  }
}

// For FHA the down payment follows from the FHA figures: the walk goes from
// the price straight to the interest rate, and asks the MIP percent after the
// fee answer.
TEST(WorksheetLoop, NewFhaWorksheetSkipsTheDownPayment) {
  test::Session s("N\r\r\r\r2\r100000\r");
  EXPECT_FALSE(s.Run(RunWorksheet));
  EXPECT_EQ(s.con.Screen().Row(), 5);
  EXPECT_EQ(s.con.Screen().Col(), 10);
  test::Session mip("N\r\r\r\r2\r100000\r\r\ry\r");
  EXPECT_FALSE(mip.Run(RunWorksheet));
  EXPECT_EQ(mip.app.ws.FeeFinanced, "Y");
  EXPECT_EQ(mip.app.ws.FhaMark, "X");
  EXPECT_EQ(mip.con.Row(23),
            " Enter Mortgage Ins. multiplier in % - Current entry amount is          0.00 %  ");
  EXPECT_EQ(mip.con.Screen().Row(), 5);
  EXPECT_EQ(mip.con.Screen().Col(), 74);
}

TEST(WorksheetLoop, NewWorksheetLoanTypePrompt) {
  test::Session s("N\r\r\r\r");
  EXPECT_FALSE(s.Run(RunWorksheet));
  EXPECT_EQ(s.con.Row(23), B(13) + "Enter Mortgage Loan Type - Current entry is" + B(24));
  EXPECT_EQ(s.con.Row(25), kSkipKeyHelp);  // still there from the address
  EXPECT_EQ(s.con.Screen().Row(), 3);
  EXPECT_EQ(s.con.Screen().Col(), 59);
}

// A whole new worksheet through the N walk, then the totals and the payment
// checked against figures worked by hand:
//   seller 12000 brokerage + 1800 points + 500 transfer + 50 + 100 other
//          + 400 warranty = 14850; net 200000 - 14850 = 185150
//   buyer  1800 points + 150 MIP escrow + 250 transfer + 25 other = 2225;
//          at closing 20000 + 2225 = 22225
//   180000 at 10 % for 30 years: 1579.63 a month, 1500.00 interest, 79.63
//          principal; PMI 150 / 2 = 75.00; payment 1654.63
TEST(WorksheetLoop, NewWorksheetWalk) {
  // One answer per step, in the order the walk asks: where the field opens
  // and what row 23 says, or the cost screen by its title; and whether row
  // 25 still shows the key help or has been blanked for a cost screen.
  struct Step {
    std::string keys;
    int row = 0, col = 0;  // 0: a cost screen
    std::string row23 = "";
    int costItem = 0;
    bool keyHelp = true;
    std::string row25 = "";  // another key help than the usual one
  };
  const std::string allowable = "* FHA Allowable Cost - Enter Cost Amount";
  const std::string titleHelp = Utf8ToCp437(
      "        Press Enter ◄──┘ to Skip entry. * FHA Allowable Closing Cost.           ");
  const std::string cost = "Enter Cost Amount";
  auto costScreen = [](int item, bool keyHelp = false) {
    return Step{.keys = SkipCostScreen(item), .costItem = item, .keyHelp = keyHelp};
  };
  const std::vector<Step> steps = {
      {"JOHN Q PUBLIC\r", 2, 10, "Enter Buyers Name"},
      {"SAM SELLER\r", 2, 49, "Enter Sellers Name"},
      {"12 ELM STREET\r", 3, 12, "Enter Address"},
      {"1\r", 3, 59, "Enter Mortgage Loan Type"},
      {"200000\r", 4, 17, "Enter Sales Price"},
      {"20000\r", 4, 45, "Enter Down Payment"},
      {"10\r", 5, 10, "Enter Loan Interest Rate"},
      {"30\r", 5, 26, "Enter Term of Loan"},
      {"N\r", 5, 70, "Is Mortgage Insurance Financed   -"},
      {"6\r", 7, 15, "Enter % Multiplier"},
      {"0\r", 7, 15, "Enter % Multiplier"},
      costScreen(11),
      {"\r", 9, 20, allowable},
      {"\r", 9, 31, allowable},
      {"1\r", 10, 15, "points"},
      {"1\r", 10, 15, "points"},
      {"\r", 11, 15, "* FHA Allowable Cost - Enter % Multiplier"},
      {"\r", 11, 15, "* FHA Allowable Cost - Enter % Multiplier"},
      costScreen(15),
      {"0\r", 13, 20, "(Estimated"},
      {"150\r", 13, 31, "(Estimated"},
      costScreen(17),
      costScreen(18),
      {.keys = "\r",
       .row = 23,
       .col = 76,
       .row23 = "Press <A> to Auto Calculate",
       .row25 = titleHelp},
      costScreen(20),
      {"500\r", 8, 60, cost},
      {"250\r", 8, 71, cost},
      costScreen(22),
      {"COURIER\r", 10, 45, "Enter Name of Cost, 15 Characters Max,"},
      {"50\r", 10, 60, cost},
      {"25\r", 10, 71, cost},
      {"HOA\r", 11, 45, "Enter Name of Cost, 15 Characters Max."},
      {"100\r", 11, 60, cost},
      {"\r", 11, 71, cost},
      {"\r", 12, 60, "* FHA Allowable Cost - Enter Cost Amount  -"},
      {"\r", 12, 71, "* FHA Allowable Cost - Enter Cost Amount  -"},
      costScreen(26),
      {"\r", 14, 56, "Enter % PMI Multiplier"},
      {"\r", 14, 56, "Enter % PMI Multiplier"},
      {"\r", 15, 60, allowable},
      {"\r", 15, 71, allowable},
      {"400\r", 16, 60, cost},
      {"\r", 16, 71, cost},
      // Row 25 is not blanked before the credits; a cost screen clears the
      // whole screen as it leaves.
      costScreen(30, true),
      costScreen(31),
      costScreen(32),
  };
  std::string script = "N\r";
  for (const Step& step : steps) script += step.keys;
  TraceConsole con(script);
  App app(con);
  ApplyColourScheme(app.settings);
  EXPECT_THROW(RunWorksheet(app), ScriptEnded);
  ASSERT_EQ(con.shots.size(), script.size() + 1);
  std::size_t at = 2;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.costItem ? "cost screen " + std::to_string(step.costItem) : step.row23);
    const TraceConsole::Shot& shot = con.shots[at];
    if (step.costItem) {
      EXPECT_NE(shot.row5.find(CostScreen(step.costItem).title), std::string::npos) << shot.row5;
    } else {
      EXPECT_EQ(shot.row, step.row);
      EXPECT_EQ(shot.col, step.col);
      EXPECT_NE(shot.row23.find(step.row23), std::string::npos) << shot.row23;
    }
    EXPECT_EQ(shot.row25, !step.row25.empty() ? step.row25 : step.keyHelp ? kSkipKeyHelp : B(80));
    at += step.keys.size();
  }
  // Back at the choice.
  EXPECT_EQ(con.shots.back().row, 23);
  EXPECT_EQ(con.shots.back().col, 57);

  const Worksheet& ws = app.ws;
  EXPECT_EQ(ws.BuyerName, "JOHN Q PUBLIC");
  EXPECT_EQ(ws.SellerName, "SAM SELLER");
  EXPECT_EQ(ws.PropertyAddress, "12 ELM STREET");
  EXPECT_EQ(ws.LoanType, "1");
  EXPECT_EQ(ws.SalesPrice, 200000);
  EXPECT_EQ(ws.DownPayment, 20000);
  EXPECT_EQ(ws.LoanAmount, 180000);
  EXPECT_EQ(ws.InterestRate, 10);
  EXPECT_EQ(ws.TermYears, 30);
  EXPECT_EQ(ws.FeeFinanced, "N");
  EXPECT_EQ(ws.SellerBrokeragePct, 6);
  EXPECT_EQ(ws.SellerPointsPct, 1);
  EXPECT_EQ(ws.BuyerPointsPct, 1);
  EXPECT_EQ(ws.BuyerMipEscrow, 150);
  EXPECT_EQ(ws.BuyerTransferFee, 250);
  EXPECT_EQ(ws.Other1Name, "COURIER");
  EXPECT_EQ(ws.BuyerOther1, 25);
  EXPECT_EQ(ws.Other2Name, "HOA");
  EXPECT_EQ(ws.SellerOther2, 100);
  EXPECT_EQ(ws.SellerWarranty, 400);

  const ScreenModel& scr = con.Screen();
  EXPECT_EQ(RowUtf8(scr, 17),
            "   TOTAL SELLERS COST   $      14850.00     TOTAL BUYERS COST     $     2225.00 ");
  EXPECT_EQ(RowUtf8(scr, 18),
            "31►LESS SELLERS CREDITS $          0.00  30►LESS BUYERS CREDITS   $        0.00 ");
  EXPECT_EQ(RowUtf8(scr, 19),
            "   SALES PRICE          $     200000.00     PLUS DOWN PAYMENT     $    20000.00 ");
  EXPECT_EQ(RowUtf8(scr, 20),
            "   SELLERS NET PROCEEDS $     185150.00     BUYER'S COST @ CLOSING$    22225.00 ");
  EXPECT_EQ(RowUtf8(scr, 21),
            "32►Fees + Pri  79.63  Int1500.00  Ins  0.00  Tax  0.00 PMI 75.00 = Pmt $1654.63 ");
  EXPECT_EQ(con.Text(7, 15, 25), "6.000 12000.00       0.00");
  EXPECT_EQ(con.Text(10, 42, 38),
            "23\x10"
            "COURIER            50.00      25.00");
  EXPECT_EQ(con.Text(11, 42, 38),
            "24\x10"
            "HOA               100.00       0.00");
}

}  // namespace
}  // namespace mv

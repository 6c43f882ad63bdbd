/*
 * These tests run the worksheet's field prompts one at a time in a scripted session and check what
 * each leaves in the record and on the screen. The script holds the typed keys. A run returns true
 * when the prompt gets all its answers and false when the keys give out at a read, which leaves
 * the screen as it stands while waiting. Some tests therefore use a short script to look at a step
 * in mid-prompt, and others a complete one to check stored values, echoes and clean-up. Expected
 * rows are spelled out to the full 80 columns, so a shift of one column fails.
 */
#include "worksheet/prompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shell/colours.h"
#include "shell/entry.h"
#include "support/session.h"
#include "worksheet/screen.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::kNormal;
using test::kStatus;

// Blank runs are written as counts so that an expected row can be added up to 80 columns. The
// count must not be negative, because it is converted to an unsigned length.
std::string B(int n) {
  return std::string(n, ' ');
}

// Some fields are left at their defaults on purpose: the buyer's brokerage percent, the seller's
// MIP escrow, the buyer's first other cost and the buyer's warranty. The steps for those fields
// are expected to show zero, so filling them in here would break the expected pictures.
void FillRecord(Worksheet& ws) {
  ws.BuyerName = "JOHN Q PUBLIC";
  ws.SellerName = "SAM SELLER";
  ws.PropertyAddress = "12 ELM STREET";
  // This has no exact float value; the nearest one is 123456.78125, which still prints as
  // 123456.78. Comparisons must use the same float literal, since the double 123456.78 would not
  // be equal.
  ws.SalesPrice = 123456.78f;
  ws.DownPayment = 20000;
  ws.LoanAmount = 100000;
  ws.InterestRate = 7.25f;
  ws.TermYears = 30;
  ws.SellerBrokeragePct = 6;
  ws.SellerPointsPct = 1.5f;
  ws.BuyerPointsPct = 0.25f;
  ws.BuyerMipEscrow = 150;
  ws.SellerTransferFee = 500;
  ws.BuyerTransferFee = 250;
  ws.Other1Name = "COURIER";
  ws.SellerOther1 = 50;
  ws.Other2Name = "HOA TRANSFER";
  ws.BuyerOther2 = 75;
  ws.SellerWarranty = 400;
}

// Every step of every prompt, looked at while it waits for its answer: the
// row 23 picture filled with the current value, the key help, the field bar
// and the cursor at the start of the field.
TEST(FieldPrompts, EachStepShowsItsPictureAndField) {
  // The text is 45 characters long. With 14 blanks before it, a 9-wide amount and 12 blanks after
  // it, the row comes to 80. The MIP escrow rows use 1 blank, a 7-wide amount, the 26 characters
  // up to the closing bracket and 1 more blank.
  const std::string cost = "Enter Cost Amount - Current entry amount is $";
  struct Case {
    const char* name;
    void (*prompt)(App&);
    int answered;  // steps answered before the one looked at
    std::string row23;
    int row, col;          // where the answer is typed
    // The bar usually starts where the answer is typed. Brokerage and points differ: the
    // percentage is typed at column 15 for both parties, while the bar marks the cost cell being
    // worked on, column 20 for the seller and 31 for the buyer.
    int barCol, barWidth;  // the status bar that marks the field
  } cases[] = {
      {"buyer name", EnterBuyerName, 0,
       "Enter Buyers Name; 30 Characters Max, Current entry is JOHN Q PUBLIC" + B(12), 2, 10, 10,
       30},
      {"seller name", EnterSellerName, 0,
       "Enter Sellers Name; 30 Characters Max, Current entry is SAM SELLER" + B(14), 2, 49, 49, 30},
      {"address", EnterPropertyAddress, 0,
       "Enter Address; 30 Characters Max, Current Entry is 12 ELM STREET" + B(16), 3, 12, 12, 30},
      {"sales price", EnterSalesPrice, 0,
       B(11) + "Enter Sales Price Amount - Current entry amount is $ 123456.78" + B(7), 4, 17, 17,
       11},
      {"down payment", EnterDownPayment, 0,
       B(9) + "Enter Down Payment Amount - Current entry amount is $ 20000.00" + B(9), 4, 45, 45,
       9},
      {"loan amount", EnterLoanAmount, 0, "row 23 untouched", 4, 70, 70, 10},
      {"interest rate", EnterInterestRate, 0,
       B(7) + "Enter Loan Interest Rate, Current Interest Rate is     7.250" + B(13), 5, 10, 10, 5},
      {"term", EnterTerm, 0, B(8) + "Enter Term of Loan, Current Term is  30" + B(33), 5, 26, 26,
       3},
      {"brokerage seller", EnterBrokeragePct, 0,
       B(14) + "Enter % Multiplier - Current entry is      6.000 %" + B(16), 7, 15, 20, 9},
      {"brokerage buyer", EnterBrokeragePct, 1,
       B(14) + "Enter % Multiplier - Current entry is      0.000 %" + B(16), 7, 15, 31, 9},
      {"points seller", EnterPointsPct, 0,
       B(14) + "Enter % Multiplier - Current entry is      1.500 points" + B(11), 10, 15, 20, 9},
      {"points buyer", EnterPointsPct, 1,
       B(14) + "Enter % Multiplier - Current entry is      0.250 points" + B(11), 10, 15, 31, 9},
      {"mip escrow seller", EnterMipEscrow, 0,
       B(1) + cost + "   0.00    (Estimated $    83.02)" + B(1), 13, 20, 20, 9},
      {"mip escrow buyer", EnterMipEscrow, 1,
       B(1) + cost + " 150.00    (Estimated $    83.02)" + B(1), 13, 31, 31, 9},
      {"transfer seller", EnterTransferFee, 0, B(14) + cost + "   500.00" + B(12), 8, 60, 60, 9},
      {"transfer buyer", EnterTransferFee, 1, B(14) + cost + "   250.00" + B(12), 8, 71, 71, 9},
      {"other 1 name", EnterOther1, 0,
       "Enter Name of Cost, 15 Characters Max, Current entry is COURIER" + B(17), 10, 45, 45, 15},
      {"other 1 seller", EnterOther1, 1, B(14) + cost + "    50.00" + B(12), 10, 60, 60, 9},
      {"other 1 buyer", EnterOther1, 2, B(14) + cost + "     0.00" + B(12), 10, 71, 71, 9},
      {"other 2 name", EnterOther2, 0,
       "Enter Name of Cost, 15 Characters Max. Current Entry is HOA TRANSFER" + B(12), 11, 45, 45,
       15},
      {"other 2 buyer", EnterOther2, 2, B(14) + cost + "    75.00" + B(12), 11, 71, 71, 9},
      {"warranty seller", EnterWarranty, 0, B(14) + cost + "   400.00" + B(12), 16, 60, 60, 9},
      {"warranty buyer", EnterWarranty, 1, B(14) + cost + "     0.00" + B(12), 16, 71, 71, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each earlier step is passed with ENTER, which keeps its value, so the picture looked at
    // still shows what FillRecord stored. With 0 the script is empty and the prompt stops at its
    // first read.
    test::Session s(std::string(c.answered, '\r'));
    FillRecord(s.app.ws);
    // The normal pair has to be selected before the clear, so that the cells around the bar have a
    // known colour for the check just past its end.
    SelectPair(s.app, Pair::Normal);
    s.app.scr().Clear();
    // This marker shows whether a prompt draws on row 23 at all. The loan amount prompt does not,
    // so its case expects the marker to survive, 16 characters and 64 blanks.
    Put(s.app, 23, 1, "row 23 untouched");
    // False is the wanted result here: the keys ran out inside the step, so its picture and bar
    // have not been cleared yet.
    ASSERT_FALSE(s.Run(c.prompt));
    const ScreenModel& scr = s.con.Screen();
    if (c.row23 == "row 23 untouched") {
      EXPECT_EQ(s.con.Row(23), c.row23 + B(64));
    } else {
      // A miscounted expectation in the table stops here, before it can look like a drawing error.
      ASSERT_EQ(c.row23.size(), 80u);
      EXPECT_EQ(s.con.Row(23), c.row23);
      EXPECT_EQ(ColoursAt(scr, 23, 1), kStatus);
      EXPECT_EQ(ColoursAt(scr, 23, 80), kStatus);
    }
    EXPECT_EQ(s.con.Row(25), kSkipKeyHelp);
    EXPECT_EQ(ColoursAt(scr, 25, 1), kStatus);
    EXPECT_EQ(ColoursAt(scr, 25, 80), kStatus);
    EXPECT_EQ(s.con.Text(c.row, c.barCol, c.barWidth), B(c.barWidth));
    for (int col = c.barCol; col < c.barCol + c.barWidth; ++col)
      EXPECT_EQ(ColoursAt(scr, c.row, col), kStatus) << col;
    // The column after the bar must be normal, which pins the width exactly. The furthest case is
    // 71 + 9 = 80, the last column, so a wider bar there would push this check off the screen.
    EXPECT_EQ(ColoursAt(scr, c.row, c.barCol + c.barWidth), kNormal);
    EXPECT_TRUE(scr.CursorVisible());
    EXPECT_EQ(scr.Row(), c.row);
    EXPECT_EQ(scr.Col(), c.col);
    // The bar is in status colours, but the current foreground is already normal again when the
    // answer is typed.
    EXPECT_EQ(scr.Fg(), kNormal.fg);
  }
}

// What a typed amount stores, and how it is written back.
TEST(FieldPrompts, AmountAnswers) {
  // Only the empty answer keeps the old amount; "abc" stores 0. The dollar sign, comma and inner
  // blank are dropped, so "1 500" is 1500, and a trailing minus does not make the amount negative.
  // The echo is 9 wide, which 123456.78 fills completely.
  struct Case {
    const char* typed;
    float stored;
    const char* echo;
  } cases[] = {
      {"", 123456.78f, "123456.78"}, {"$1,250.00", 1250, "  1250.00"}, {"abc", 0, "     0.00"},
      {"12-", 12, "    12.00"},      {"1 500", 1500, "  1500.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The second ENTER answers the buyer's step, so the prompt can finish. The buyer's 7 must come
    // through unchanged, whatever was typed for the seller.
    test::Session s(std::string(c.typed) + "\r\r");
    s.app.ws.SellerTransferFee = 123456.78f;
    s.app.ws.BuyerTransferFee = 7;
    ASSERT_TRUE(s.Run(EnterTransferFee));
    EXPECT_EQ(s.app.ws.SellerTransferFee, c.stored);
    EXPECT_EQ(s.app.ws.BuyerTransferFee, 7);
    EXPECT_EQ(s.con.Text(8, 60, 9), c.echo);
    EXPECT_EQ(ColoursAt(s.con.Screen(), 8, 60), kNormal);
    EXPECT_EQ(s.con.Text(8, 71, 9), "     7.00");
    // The prompt line is blanked and the cursor hidden at the end.
    EXPECT_EQ(s.con.Row(23), B(80));
    EXPECT_FALSE(s.con.Screen().CursorVisible());
  }
}

TEST(FieldPrompts, EmptyAnswersKeepEveryValue) {
  // There are more ENTERs than the prompts need, so a prompt that asks one step too many shows up
  // in the key count at the end and not as a script that ran out.
  test::Session s(std::string(40, '\r'));
  FillRecord(s.app.ws);
  const Worksheet before = s.app.ws;
  for (auto prompt : {EnterBuyerName, EnterSellerName, EnterPropertyAddress, EnterSalesPrice,
                      EnterDownPayment, EnterLoanAmount, EnterInterestRate, EnterTerm,
                      EnterMipEscrow, EnterTransferFee, EnterOther1, EnterOther2, EnterWarranty})
    ASSERT_TRUE(s.Run(prompt));
  const Worksheet& ws = s.app.ws;
  EXPECT_EQ(ws.BuyerName, before.BuyerName);
  EXPECT_EQ(ws.Other1Name, before.Other1Name);
  EXPECT_EQ(ws.SalesPrice, 123456.78f);
  EXPECT_EQ(ws.DownPayment, before.DownPayment);
  EXPECT_EQ(ws.LoanAmount, before.LoanAmount);
  EXPECT_EQ(ws.InterestRate, before.InterestRate);
  EXPECT_EQ(ws.TermYears, before.TermYears);
  EXPECT_EQ(ws.BuyerMipEscrow, before.BuyerMipEscrow);
  EXPECT_EQ(ws.BuyerOther2, before.BuyerOther2);
  EXPECT_EQ(ws.SellerWarranty, before.SellerWarranty);
  EXPECT_EQ(s.con.Text(4, 17, 11), "  123456.78");
  // The echo starts one column left of the place where the answer is typed, 44 against 45. The
  // loan amount does the same with 69 against 70.
  EXPECT_EQ(s.con.Text(4, 44, 10), "  20000.00");
  EXPECT_EQ(s.con.Text(4, 69, 11), "  100000.00");
  // The worksheet shows the rate with two decimals in 5 columns, while the row 23 picture shows
  // three.
  EXPECT_EQ(s.con.Text(5, 10, 5), " 7.25");
  EXPECT_EQ(s.con.Text(5, 26, 3), "30 ");
  EXPECT_EQ(s.con.Text(2, 10, 30), "JOHN Q PUBLIC" + B(17));
  EXPECT_EQ(s.con.Text(10, 45, 15), "COURIER" + B(8));
  // Eight prompts have one step, MIP escrow, transfer fee and warranty have two, and the two other
  // costs have three: 8 + 6 + 6 = 20.
  EXPECT_EQ(s.con.KeysRead(), 20);  // one ENTER per step
}

// A long text is stored whole. The worksheet shows as much of it as its
// place is wide, and the row 23 picture as much as its text field is wide.
TEST(FieldPrompts, LongTextsStoredWholeShownCut) {
  // 32 characters: the most the seller's field takes before column 80.
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  struct Case {
    void (*prompt)(App&);
    std::string Worksheet::*field;
    int row, col, shown;  // echo place and width
    std::string row23;    // the picture's text before the field
    // This is the room left on the row after the picture's text. For the buyer's name the text
    // takes 55 columns, so 80 - 55 = 25 characters show.
    int inPicture;
  } cases[] = {
      {EnterBuyerName, &Worksheet::BuyerName, 2, 10, 30,
       "Enter Buyers Name; 30 Characters Max, Current entry is ", 25},
      {EnterSellerName, &Worksheet::SellerName, 2, 49, 30,
       "Enter Sellers Name; 30 Characters Max, Current entry is ", 24},
      {EnterPropertyAddress, &Worksheet::PropertyAddress, 3, 12, 30,
       "Enter Address; 30 Characters Max, Current Entry is ", 29},
      {EnterOther1, &Worksheet::Other1Name, 10, 45, 15,
       "Enter Name of Cost, 15 Characters Max, Current entry is ", 24},
      {EnterOther2, &Worksheet::Other2Name, 11, 45, 15,
       "Enter Name of Cost, 15 Characters Max. Current Entry is ", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row23);
    // The two extra ENTERs answer the amount steps of the other-cost prompts. The name and address
    // prompts finish without reading them.
    test::Session typed(text + "\r\r\r");
    EXPECT_TRUE(typed.Run(c.prompt));
    EXPECT_EQ(typed.app.ws.*c.field, text);
    EXPECT_EQ(typed.con.Text(c.row, c.col, c.shown), text.substr(0, c.shown));
    // Asked again, the picture shows the leading characters.
    test::Session again;
    // The text is put straight into the record and the script is empty, so the run stops at the
    // first step with the picture still up.
    again.app.ws.*c.field = text;
    EXPECT_FALSE(again.Run(c.prompt));
    EXPECT_EQ(again.con.Row(23), c.row23 + text.substr(0, c.inPicture));
  }
}

// The percentage is typed over its column; the cost follows at its cell and
// the column then shows the seller's percent if there is one.
TEST(FieldPrompts, BrokerageAndPoints) {
  struct Case {
    void (*prompt)(App&);
    int row;
    const char* keys;
    // Brokerage is a percentage of the 200000 price, so 3 gives 6000. Points are taken on the
    // 150000 loan, so 1 gives 1500. In the empty case the kept 0.5 percent is still multiplied out
    // to 1000, although no cost was stored beforehand.
    float seller, buyer;  // stored costs
    const char* column;
  } cases[] = {
      {EnterBrokeragePct, 7, "0\r3\r", 0, 6000, "3.000"},
      {EnterBrokeragePct, 7, "2\r3\r", 4000, 6000, "2.000"},
      {EnterBrokeragePct, 7, "\r\r", 1000, 0, "0.500"},     // empty keeps 0.5 and 0
      {EnterPointsPct, 10, "1\r2\r", 1500, 3000, "1.000"},  // on the loan, not the price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::Session s(c.keys);
    s.app.ws.SalesPrice = 200000;
    s.app.ws.LoanAmount = 150000;
    s.app.ws.SellerBrokeragePct = 0.5f;
    ASSERT_TRUE(s.Run(c.prompt));
    const Worksheet& ws = s.app.ws;
    // The row tells the two prompts apart: 10 is points, 7 is brokerage.
    const bool points = c.row == 10;
    EXPECT_EQ(points ? ws.SellerPoints : ws.SellerBrokerage, c.seller);
    EXPECT_EQ(points ? ws.BuyerPoints : ws.BuyerBrokerage, c.buyer);
    EXPECT_EQ(s.con.Text(c.row, 15, 5), c.column);
    EXPECT_EQ(ColoursAt(s.con.Screen(), c.row, 20), kNormal);
    EXPECT_EQ(ColoursAt(s.con.Screen(), c.row, 31), kNormal);
    EXPECT_EQ(s.con.Row(23), B(80));
  }
}

// The stored percentages are applied again to the new price: 6 % of 200000 is 12000 and 1.5 % is
// 3000. Without that, the amounts would still belong to the old price.
TEST(FieldPrompts, SalesPriceRecomputesBothBrokerageAmounts) {
  test::Session s("200000\r");
  s.app.ws.SellerBrokeragePct = 6;
  s.app.ws.BuyerBrokeragePct = 1.5f;
  ASSERT_TRUE(s.Run(EnterSalesPrice));
  EXPECT_EQ(s.app.ws.SalesPrice, 200000);
  EXPECT_EQ(s.app.ws.SellerBrokerage, 12000);
  EXPECT_EQ(s.app.ws.BuyerBrokerage, 3000);
  EXPECT_EQ(s.con.Text(4, 17, 11), "  200000.00");
  // One read covers both cells: 9 columns for the seller from 20, a gap of two, and 9 for the
  // buyer from 31.
  EXPECT_EQ(s.con.Text(7, 20, 20), " 12000.00    3000.00");
}

// For an FHA loan the down payment is the FHA minimum plus an additional
// amount: item 6 asks for that amount.
TEST(FieldPrompts, FhaDownPaymentEditsTheAdditionalAmount) {
  for (const char* type : {"1", "2"}) {
    SCOPED_TRACE(type);
    test::Session s;
    Worksheet& ws = s.app.ws;
    ws.LoanType = type;
    ws.SalesPrice = 100000;
    ws.DownPayment = 5000;
    ws.FhaMinimumDownPayment = 3500;
    ws.AdditionalDownPayment = 250;
    // The session has no keys yet, so this run only brings up the picture. The keys typed below
    // serve a second run, which starts the prompt from the beginning.
    EXPECT_FALSE(s.Run(EnterDownPayment));
    const bool fha = ws.LoanType == "2";
    EXPECT_EQ(
        s.con.Row(23),
        fha ? " Enter Additional Down Payment Amount > FHA Minimum   -  FHA Minimum =  3500.00 "
            : B(9) + "Enter Down Payment Amount - Current entry amount is $  5000.00" + B(9));
    EXPECT_EQ(s.con.Row(25), kSkipKeyHelp);
    s.con.Type("1000\r");
    ASSERT_TRUE(s.Run(EnterDownPayment));
    EXPECT_EQ(ws.DownPayment, fha ? 5000 : 1000);
    // The answer replaces the additional amount and is not added to the 250. The prompt leaves the
    // down payment itself at 5000 for FHA.
    EXPECT_EQ(ws.AdditionalDownPayment, fha ? 1000 : 250);
    if (fha) {
      EXPECT_EQ(s.con.Row(23), B(80));
    }
  }
}

TEST(FieldPrompts, OtherCostNameAndAmounts) {
  test::Session s("COURIER\r50\r25\r");
  ASSERT_TRUE(s.Run(EnterOther1));
  const Worksheet& ws = s.app.ws;
  EXPECT_EQ(ws.Other1Name, "COURIER");
  EXPECT_EQ(ws.SellerOther1, 50);
  EXPECT_EQ(ws.BuyerOther1, 25);
  // The 35 columns hold the name in 15, the seller's amount in 9, a gap of two and the buyer's
  // amount in 9.
  EXPECT_EQ(s.con.Text(10, 45, 35), "COURIER            50.00      25.00");
  EXPECT_EQ(s.con.Row(23), B(80));
  EXPECT_EQ(s.con.Screen().Fg(), kNormal.fg);
}

TEST(FieldPrompts, LoanAmountAndRateEchoes) {
  // The three prompts share one script, and each takes its own answer from it in turn.
  test::Session s("5000\r6.5\r15\r");
  // A loan above the price plus the financed fee is refused. With no fee set, 5000 is exactly at
  // the limit and is accepted.
  s.app.ws.SalesPrice = 5000;
  ASSERT_TRUE(s.Run(EnterLoanAmount));
  ASSERT_TRUE(s.Run(EnterInterestRate));
  ASSERT_TRUE(s.Run(EnterTerm));
  EXPECT_EQ(s.app.ws.LoanAmount, 5000);
  EXPECT_EQ(s.app.ws.InterestRate, 6.5f);
  EXPECT_EQ(s.app.ws.TermYears, 15);
  EXPECT_EQ(s.con.Text(4, 69, 11), "    5000.00");
  EXPECT_EQ(s.con.Text(5, 10, 5), " 6.50");
  EXPECT_EQ(s.con.Text(5, 26, 3), "15 ");
}

// An amount that cannot be is refused: the reason on row 24 in the status
// pair while the pause lasts, the old value kept and shown, row 24 as it was.
TEST(FieldPrompts, ImpossibleAmountsRefused) {
  const std::string negative = "An amount here cannot be negative: the entry is kept";
  const std::string aboveDown =
      "The down payment cannot be more than the sales price: the entry is kept";
  // The limits themselves are allowed, and the cases sit on both sides of them. A loan of 203000
  // equals the 200000 price plus the 3000 fee and stands, while 203000.01 is refused. For FHA the
  // typed amount is added to the 5000 minimum, so 195000.01 goes just past the price. A negative
  // amount is refused except among the other costs, where it serves as a credit.
  struct Case {
    const char* name;
    void (*prompt)(App&);
    const char* typed;
    const char* loanType;
    float Worksheet::*field;
    float kept;  // NAN: the typed value stands
    std::string why;
  } cases[] = {
      {"down payment above the price", EnterDownPayment, "425000\r", "1", &Worksheet::DownPayment,
       20000, aboveDown},
      {"down payment at the price", EnterDownPayment, "200000\r", "1", &Worksheet::DownPayment, NAN,
       ""},
      {"FHA minimum and additional above the price", EnterDownPayment, "195000.01\r", "2",
       &Worksheet::AdditionalDownPayment, 250, aboveDown},
      {"negative down payment", EnterDownPayment, "-1\r", "1", &Worksheet::DownPayment, 20000,
       negative},
      {"loan above the price and the fee", EnterLoanAmount, "203000.01\r", "1",
       &Worksheet::LoanAmount, 180000,
       "The loan cannot exceed the price plus the financed fee: the entry is kept"},
      {"loan of the price and the fee", EnterLoanAmount, "203000\r", "1", &Worksheet::LoanAmount,
       NAN, ""},
      {"price below the down payment", EnterSalesPrice, "19999\r", "1", &Worksheet::SalesPrice,
       200000, "The sales price cannot be less than the down payment: the entry is kept"},
      {"negative rate", EnterInterestRate, "-7\r", "1", &Worksheet::InterestRate, 7.25f, negative},
      {"negative term", EnterTerm, "-30\r", "1", &Worksheet::TermYears, 30, negative},
      {"negative points", EnterPointsPct, "-1\r\r", "1", &Worksheet::SellerPointsPct, 1.5f,
       negative},
      {"negative fee", EnterTransferFee, "-5\r\r", "1", &Worksheet::SellerTransferFee, 500,
       negative},
      {"a credit among the other costs", EnterOther1, "\r-50\r\r", "1", &Worksheet::SellerOther1,
       NAN, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s(c.typed);
    Worksheet& ws = s.app.ws;
    FillRecord(ws);
    ws.LoanType = c.loanType;
    // These values replace some of FillRecord's, so they must be set after it. The cases' limits
    // are worked out from them.
    ws.SalesPrice = 200000;
    ws.LoanAmount = 180000;
    ws.FinancedFee = 3000;
    ws.FhaMinimumDownPayment = 5000;
    ws.AdditionalDownPayment = 250;
    Put(s.app, 24, 1, "row 24 before");
    ASSERT_TRUE(s.Run(c.prompt));
    // NaN is not equal to anything, itself included, so it can only be recognised with isnan. An
    // accepted entry shows itself by the absence of a pause, and the refusal checks below do not
    // apply to it.
    if (std::isnan(c.kept)) {
      EXPECT_TRUE(s.con.pauses.empty());
      EXPECT_NE(ws.*c.field, 0);
      continue;
    }
    EXPECT_EQ(ws.*c.field, c.kept);
    // There must be exactly one pause, even in prompts with two steps, and the assertion also
    // guards the index into the pause shots on the next line.
    ASSERT_EQ(s.con.pauses, std::vector<double>{2});
    // The message has to be read from the screen as it was during the pause, because row 24 has
    // been put back by the time the prompt returns.
    const ScreenModel& shown = s.con.pauseShots[0];
    // The reason is centred with a blank on each side. The negative message has 52 characters, so
    // (80 - 52 - 2) / 2 = 13 columns come before its leading blank; an odd remainder leaves the
    // extra column on the right.
    EXPECT_EQ(shown.Text(24).find(" " + c.why + " "), (80 - c.why.size() - 2) / 2);
    EXPECT_EQ(ColoursAt(shown, 24, 40), kStatus);
    EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{2500, 2}}));
    EXPECT_EQ(s.con.Row(24), "row 24 before" + B(67));
  }
  // The kept value is the one shown again.
  test::Session s("425000\r");
  // FillRecord's price of 123456.78 applies here, so 425000 is refused and the 20000 already
  // stored is echoed.
  FillRecord(s.app.ws);
  ASSERT_TRUE(s.Run(EnterDownPayment));
  EXPECT_EQ(s.con.Text(4, 44, 10), "  20000.00");
  // ENTER alone keeps even a value that could not be typed (an old file's).
  test::Session keep("\r");
  keep.app.ws.DownPayment = 150000;
  keep.app.ws.SalesPrice = 100000;
  ASSERT_TRUE(keep.Run(EnterDownPayment));
  EXPECT_EQ(keep.app.ws.DownPayment, 150000);
  EXPECT_TRUE(keep.con.pauses.empty());
}

}  // namespace
}  // namespace mv

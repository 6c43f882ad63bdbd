/*
 * Runs the prompts for the closing-cost items of the worksheet from scripted keys and checks three
 * things: the fields they leave in the record, the text and colours they leave on the screen, and
 * the beeps. A session owns a console and an app built on it. A test first sets up the record,
 * then runs one prompt, then looks at both. A script that is too short is used on purpose: it
 * stops the prompt at the read that finds no key, so the half-finished screen can be examined. The
 * last tests go through the whole worksheet loop instead, to see the refresh after an item and the
 * recovery from a failed step.
 */
#include "fha/allowable_costs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "shell/entry.h"
#include "shell/picture.h"
#include "support/sample_sales.h"
#include "support/session.h"
#include "worksheet/prompts.h"
#include "worksheet/screen.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::kNormal;
using test::kStatus;
using W = Worksheet;

// Gives a run of n blanks. B(80) is a whole cleared row, and B(9) an amount cell with no figure in
// it.
std::string B(int n) {
  return std::string(n, ' ');
}

// A console that notes, at every key read, where the cursor stands and what
// rows 23 and 25 show.
class ShotConsole : public TestConsole {
 public:
  using TestConsole::TestConsole;
  struct Shot {
    int row, col;
    std::string row23, row25;
  };
  // The index is the number of keys read before the shot: shots[0] is the screen before the first
  // key. After an answer of ten keys, ENTER included, shots[10] is the next step's opening screen.
  std::vector<Shot> shots;

 protected:
  std::string NextKey(bool wait) override {
    const ScreenModel& scr = Screen();
    // The shot is taken before the key is fetched, so it shows what the user sees while being
    // asked. The read that finds the script empty leaves a shot too, which is how a step with no
    // keys of its own can be checked.
    shots.push_back({scr.Row(), scr.Col(), scr.Text(23), scr.Text(25)});
    return TestConsole::NextKey(wait);
  }
};

struct PromptSession {
  explicit PromptSession(const std::string& keys) : con(keys), app(con) {
    ApplyColourScheme(app.settings);
  }
  // True means the prompt came back by itself; false means it still wanted a key when the script
  // ran out. Tests with a short script expect false and then read the screen as it stood at that
  // moment.
  bool Run(void (*prompt)(App&)) {
    try {
      prompt(app);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // The console must stay declared above the app: members are built in the order of declaration,
  // and the app is given the console when it is built.
  ShotConsole con;
  App app;
};

// Items 12, 25 and 28: seller then buyer amount at their places, filtered.
TEST(AllowableCosts, AmountPairs) {
  struct Case {
    int item;
    void (*prompt)(App&);
    std::string picture;
    int row, sellerCol, buyerCol;
    // Pointers to members let one loop set and check a different pair of worksheet fields for each
    // item.
    float W::*seller;
    float W::*buyer;
  } cases[] = {
      {12, EnterSurvey,
       " * FHA Allowable Cost - Enter Cost Amount - Current entry amount is $    12.50  ", 9, 20,
       31, &W::SellerSurvey, &W::BuyerSurvey},
      {25, EnterCreditReport,
       " * FHA Allowable Cost - Enter Cost Amount  - Current entry amount is $    12.50 ", 12, 60,
       71, &W::SellerCreditReport, &W::BuyerCreditReport},
      {28, EnterAppraisal,
       " * FHA Allowable Cost - Enter Cost Amount - Current entry amount is $    12.50  ", 15, 60,
       71, &W::SellerAppraisal, &W::BuyerAppraisal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The seller's answer takes ten keys with its ENTER and the buyer's four, which gives the 14
    // shots below and puts the buyer's first read at shots[10]. The dollar sign and the comma are
    // filtered out of the first answer. The second has no digits left and counts as 0, so it
    // replaces the 7 where an empty answer would have kept it.
    PromptSession s("$1,250.00\rabc\r");
    s.app.ws.*c.seller = 12.5f;
    s.app.ws.*c.buyer = 7;
    EXPECT_TRUE(s.Run(c.prompt));
    EXPECT_EQ(s.app.ws.*c.seller, 1250);
    EXPECT_EQ(s.app.ws.*c.buyer, 0);
    ASSERT_EQ(s.con.shots.size(), 14u);  // one read per key
    const ShotConsole::Shot& seller = s.con.shots[0];
    const ShotConsole::Shot& buyer = s.con.shots[10];
    EXPECT_EQ(seller.row23, c.picture);
    // The picture on row 23 is made again for the buyer's step, with the buyer's own 7.00 in it
    // and not the 1250 just typed.
    EXPECT_NE(buyer.row23.find("is $     7.00"), std::string::npos) << buyer.row23;
    EXPECT_EQ(seller.row25, kSkipKeyHelp);
    EXPECT_EQ(seller.row, c.row);
    EXPECT_EQ(seller.col, c.sellerCol);
    EXPECT_EQ(buyer.row, c.row);
    EXPECT_EQ(buyer.col, c.buyerCol);
    EXPECT_EQ(s.con.Text(c.row, c.sellerCol, 9), "  1250.00");
    EXPECT_EQ(s.con.Text(c.row, c.buyerCol, 9), "     0.00");
    EXPECT_EQ(s.con.Row(23), B(80));
    EXPECT_EQ(ColoursAt(s.con.Screen(), 23, 1), kNormal);
  }

  // Empty answers keep both amounts.
  PromptSession keep("\r\r");
  // With its two decimals this figure takes nine characters, exactly the width of the cell, so it
  // must be shown whole and without a "%".
  keep.app.ws.SellerSurvey = 123456.78f;
  EXPECT_TRUE(keep.Run(EnterSurvey));
  EXPECT_EQ(keep.app.ws.SellerSurvey, 123456.78f);
  EXPECT_EQ(keep.con.Text(9, 20, 9), "123456.78");
}

// The echoes at the worksheet's cost columns have the worksheet's rooms: a
// figure too wide for its room shows "%" and stars, and the labels beside it
// stay. Items 12, 25 and 28 write their whole row afresh, the other item's
// figures on it included.
TEST(AllowableCosts, FiguresTooWideShowStars) {
  struct Case {
    const char* name;
    void (*prompt)(App&);
    // Runs after the labels are drawn and before the prompt, so the prompt meets these figures as
    // the current entries; empty answers then keep them and only echo them.
    void (*setup)(Worksheet&);
    const char* keys;
    int row;
    std::string shown;  // the row from column 1, without its trailing blanks
  } cases[] = {
      {"survey, both sides", EnterSurvey,
       [](Worksheet& ws) { ws.SellerSurvey = ws.BuyerSurvey = 1e15f; }, "\r\r", 9,
       "12►SURVEY* ....... %********  %********  22►OTHER ESCROW...     0.00       0.00"},
      {"a seller's figure that fits before the buyer's", EnterSurvey,
       [](Worksheet& ws) {
         // With its "%" and decimals this is 11 characters, which fills columns 20 to 30 right up
         // to the buyer's amount at 31. The seller's room is thus two columns wider than the usual
         // nine-character figure.
         ws.SellerSurvey = 1234567;
         ws.BuyerSurvey = 5;
       },
       "\r\r", 9,
       "12►SURVEY* ....... %1234567.00     5.00  22►OTHER ESCROW...     0.00       0.00"},
      {"credit report, right half", EnterCreditReport,
       [](Worksheet& ws) {
         // With "%" and decimals this would need 12 characters, one more than the room has. The
         // expected row shows it without the decimals as %10000000, while the buyer's 1e15 has no
         // such shorter form and becomes stars.
         ws.SellerCreditReport = 1e7f;
         ws.BuyerCreditReport = 1e15f;
       },
       "\r\r", 12,
       "15►LOAN BALANCE...      0.00       0.00  25►CREDIT REPORT* %10000000  %********"},
      {"appraisal", EnterAppraisal, [](Worksheet& ws) { ws.BuyerAppraisal = -1e9f; }, "\r\r", 15,
       "18►TAX ESCROW.....      0.00       0.00  28►APPRAISAL* ....     0.00  %********"},
      {"origination and its percent", EnterOriginationPct,
       [](Worksheet& ws) {
         // A million percent of 100,000 is 1e9, too wide for the amount. The percent is too wide
         // as well: in the expected row the first "%" is the label's at column 14, and the second,
         // at column 15, marks the overflow.
         ws.SellerOriginationPct = 1e6f;
         ws.LoanAmount = 100000;
       },
       "\r\r", 11, "14►LOAN ORIG*%%****%********       0.00  24►OTHER.........."},
      {"mortgage insurance", EnterMortgageInsPct,
       [](Worksheet& ws) {
         ws.SellerMortgageInsPct = 1e6f;
         ws.LoanAmount = 100000;
       },
       "\r\r", 14, "17►INSPECTIONS" + B(27) + "27►PMI/MIP/VA     %********       0.00"},
      {"title insurance typed", EnterTitleInsurance, [](Worksheet&) {}, "M\r999999999\r\r", 16,
       "19►TITLE INS.*     %********       0.00  29►WARRANTY......."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptSession s(c.keys);
    // Puts the labels down before the prompt runs, so the comparison can tell whether an echo ran
    // over one of them.
    DrawWorksheetLabels(s.app);
    c.setup(s.app.ws);
    EXPECT_TRUE(s.Run(c.prompt));
    std::string shown = test::RowUtf8(s.con.Screen(), c.row);
    // On a row of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, c.shown);
  }
}

// On a loan of 100,000 one percent is 1,000, so each amount is the percent times 1000. The two
// percents share one column on the screen: answers of 2 and 1 leave 2.000 there, while 0 and 1
// leave 1.000.
TEST(AllowableCosts, OriginationPercent) {
  struct Case {
    const char* keys;
    float seller, buyer;
    const char* row11;  // the percent column, then both amounts
  } cases[] = {
      {"0\r1\r", 0, 1, "1.000     0.00    1000.00"},
      {"2\r1\r", 2, 1, "2.000  2000.00    1000.00"},
      {"\r\r", 0.5f, 0.25f, "0.500   500.00     250.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PromptSession s(c.keys);
    s.app.ws.LoanAmount = 100000;
    s.app.ws.SellerOriginationPct = 0.5f;
    s.app.ws.BuyerOriginationPct = 0.25f;
    EXPECT_TRUE(s.Run(EnterOriginationPct));
    EXPECT_EQ(s.app.ws.SellerOriginationPct, c.seller);
    EXPECT_EQ(s.app.ws.BuyerOriginationPct, c.buyer);
    EXPECT_EQ(s.app.ws.BuyerOrigination, c.buyer * 1000);
    // The 25 columns from 15 hold five of percent, nine of the seller's amount from 20, two blanks
    // and nine of the buyer's amount from 31.
    EXPECT_EQ(s.con.Text(11, 15, 25), c.row11);
    EXPECT_EQ(s.con.Row(23), B(80));
  }
  // The seller's cost cell is a bar while the percent is typed over its column.
  PromptSession s("");
  s.app.ws.SellerOriginationPct = 1.5f;
  EXPECT_FALSE(s.Run(EnterOriginationPct));
  EXPECT_EQ(s.con.Row(23),
            " * FHA Allowable Cost - Enter % Multiplier - Current entry amount is $     1.50 ");
  EXPECT_EQ(s.con.Text(11, 20, 9), B(9));
  EXPECT_EQ(ColoursAt(s.con.Screen(), 11, 20), kStatus);
  EXPECT_EQ(s.con.Screen().Row(), 11);
  EXPECT_EQ(s.con.Screen().Col(), 15);
}

// Item 19 on a loan of 150,000 with the start rates: 575.00 for the owner's
// policy, 450.00 for the lender's.
TEST(TitleInsurance, Answers) {
  struct Case {
    const char* name;
    const char* keys;
    float seller, buyer;
    // The modes record how each amount came about: 1 for automatic, 2 for typed by hand, 0 for
    // deleted. They are floats like the amounts.
    float sellerMode, buyerMode;
  } cases[] = {
      {"automatic, either case", "a\rs\rb\r", 575, 450, 1, 1},
      {"automatic, both deleted", "A\r\r\r", 0, 0, 0, 0},
      {"S and B together delete the seller's", "A\rSB\rB\r", 0, 450, 0, 1},
      {"letters and other characters", "A\r1s.\rxbx\r", 575, 450, 1, 1},
      {"buyer's letter at the seller's step", "A\rb\rs\r", 0, 0, 0, 0},
      {"manual with empty answers", "M\r\r\r", 100, 200, 2, 2},
      {"manual, typed", "m\r$1,000\r-5\r", 1000, -5, 2, 2},
      {"anything else changes nothing", "x\r", 100, 200, 1, 0},
      {"an empty answer changes nothing", "\r", 100, 200, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptSession s(c.keys);
    Worksheet& ws = s.app.ws;
    ws.LoanAmount = 150000;
    ws.SellerTitleInsurance = 100;
    ws.BuyerTitleInsurance = 200;
    // The buyer's mode is left at its starting 0. Modes 1 and 0 with amounts 100 and 200 are a
    // result that no accepted choice in the table gives, so the last two cases really prove that
    // nothing was changed.
    ws.SellerTitleMode = 1;
    EXPECT_TRUE(s.Run(EnterTitleInsurance));
    EXPECT_EQ(ws.SellerTitleInsurance, c.seller);
    EXPECT_EQ(ws.BuyerTitleInsurance, c.buyer);
    EXPECT_EQ(ws.SellerTitleMode, c.sellerMode);
    EXPECT_EQ(ws.BuyerTitleMode, c.buyerMode);
    // Two nine-column amounts with two blanks between them, from column 20. Nothing was drawn
    // before the prompt ran, so even a refused choice must have written both amounts here.
    EXPECT_EQ(s.con.Text(16, 20, 20), FormatPicture("######.##  ######.##", {c.seller, c.buyer}));
    EXPECT_EQ(s.con.Row(23), B(80));
    EXPECT_EQ(ColoursAt(s.con.Screen(), 23, 1), kNormal);
  }
}

// Six keys make six shots, and each step takes a letter and an ENTER: shots[0] is the choice of
// method, shots[2] the seller's step and shots[4] the buyer's.
TEST(TitleInsurance, AutomaticScreens) {
  PromptSession s("A\rS\rB\r");
  s.app.ws.LoanAmount = 150000;
  EXPECT_TRUE(s.Run(EnterTitleInsurance));
  const auto& shots = s.con.shots;
  ASSERT_EQ(shots.size(), 6u);
  EXPECT_EQ(shots[0].row23,
            "        Press <A> to Auto Calculate  or  <M> to Manually enter cost.            ");
  EXPECT_EQ(Cp437ToUtf8(shots[0].row25),
            "        Press Enter ◄──┘ to Skip entry. * FHA Allowable Closing Cost.           ");
  EXPECT_EQ(shots[0].row, 23);
  EXPECT_EQ(shots[0].col, 76);
  EXPECT_EQ(shots[2].row23,
            "           *FHA Allowable Cost -   $4.00 per $1000 + $ 25.00 (Binder Fee)       ");
  EXPECT_EQ(Cp437ToUtf8(shots[2].row25),
            " Press Enter ◄──┘ to Delete entry or S to Auto Calculate Seller Title Insurance ");
  // Both letters are typed at column 16, ahead of the amounts, and not in the amount columns 20
  // and 31.
  EXPECT_EQ(shots[2].row, 16);
  EXPECT_EQ(shots[2].col, 16);
  EXPECT_EQ(shots[4].row23,
            "           *FHA Allowable Cost -   $3.00 per $1000 + $ 25.00 (Binder Fee)       ");
  EXPECT_EQ(Cp437ToUtf8(shots[4].row25),
            " Press Enter ◄──┘ to Delete entry or B to Auto Calculate Buyer Title Insurance. ");
  EXPECT_EQ(shots[4].row, 16);
  EXPECT_EQ(shots[4].col, 16);
  EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{750, 1}, {1500, 3}, {1500, 3}}));
  // The letter of the choice was typed at this place, and it must be gone when the prompt is done.
  EXPECT_EQ(s.con.Text(23, 76, 2), "  ");

  // The manual choice asks both amounts with the same wording.
  PromptSession manual("M\r\r");
  // The 12 tells the two steps apart, as the wording does not. Three keys get through the choice
  // and the seller's empty answer; the fourth read, shots[3], is the buyer's at column 31 and
  // finds the script at its end.
  manual.app.ws.BuyerTitleInsurance = 12;
  EXPECT_FALSE(manual.Run(EnterTitleInsurance));
  EXPECT_EQ(manual.con.shots[3].row23,
            " Enter Sellers Title Insurance Cost, The Current entry amount is $    12.00     ");
  EXPECT_EQ(manual.con.shots[3].row25, kSkipKeyHelp);
  EXPECT_EQ(manual.con.shots[3].col, 31);
}

TEST(TitleInsurance, PastTheTableTheAmountStays) {
  PromptSession s("A\rS\rB\r");
  // For a loan this large the automatic choice works out no new amount: the seller's 7 and the
  // buyer's 0 stay. Both modes still become 1, so the mode records the choice made and not that an
  // amount was found.
  s.app.ws.LoanAmount = 10000000;
  s.app.ws.SellerTitleInsurance = 7;
  EXPECT_TRUE(s.Run(EnterTitleInsurance));
  EXPECT_EQ(s.app.ws.SellerTitleInsurance, 7);
  EXPECT_EQ(s.app.ws.SellerTitleMode, 1);
  EXPECT_EQ(s.app.ws.BuyerTitleInsurance, 0);
  EXPECT_EQ(s.app.ws.BuyerTitleMode, 1);
}

// Item 27's row 23 picture follows the loan type as typed.
TEST(MortgageInsurance, PromptByLoanType) {
  const std::string pmi =
      "                 Enter % PMI Multiplier  -   Current entry is    1.50 %         ";
  // The type must match exactly. An empty one, or "2" with a blank after it, gets the PMI wording,
  // as type 1 does.
  struct Case {
    const char* loanType;
    std::string picture;
  } cases[] = {
      {"1", pmi},
      {"2", "                 Enter % MIP Multiplier  -   Current entry is    1.50 %         "},
      {"3", "                 Enter % VA Multiplier   -   Current entry is    1.50 %         "},
      {"", pmi},
      {"2 ", pmi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loanType);
    // With no keys the prompt stops at its first read, so the seller's percent is being asked: the
    // cursor waits at column 56 and the amount cell from column 60 is a blank bar.
    PromptSession s("");
    s.app.ws.LoanType = c.loanType;
    s.app.ws.SellerMortgageInsPct = 1.5f;
    EXPECT_FALSE(s.Run(EnterMortgageInsPct));
    EXPECT_EQ(s.con.Row(23), c.picture);
    EXPECT_EQ(s.con.Row(25), kSkipKeyHelp);
    EXPECT_EQ(s.con.Text(14, 60, 9), B(9));
    EXPECT_EQ(ColoursAt(s.con.Screen(), 14, 60), kStatus);
    EXPECT_EQ(s.con.Screen().Row(), 14);
    EXPECT_EQ(s.con.Screen().Col(), 56);
  }
}

// On a conventional loan both sides pay their own share: 1 % of 80,000 is 800 for the seller and
// 0.5 % is 400 for the buyer. The VA part goes through the worksheet loop, since the financed fee
// changes the loan as well.
TEST(MortgageInsurance, ConventionalAndVa) {
  PromptSession s("1\r0.5\r");
  s.app.ws.LoanType = "1";
  s.app.ws.LoanAmount = 80000;
  EXPECT_TRUE(s.Run(EnterMortgageInsPct));
  EXPECT_EQ(s.app.ws.SellerMortgageIns, 800);
  EXPECT_EQ(s.app.ws.BuyerMortgageIns, 400);
  EXPECT_EQ(s.con.Text(14, 60, 20), "   800.00     400.00");
  EXPECT_EQ(s.con.Row(23), B(80));

  // A financed VA fee goes into the loan: the refresh after item 27 shows
  // the buyer paying nothing at closing.
  test::Session va("27\r\r2\r");
  Worksheet& ws = va.app.ws;
  ws.LoanType = "3";
  ws.FeeFinanced = "Y";
  ws.SalesPrice = 100000;
  ws.DownPayment = 10000;
  // The keys choose item 27, keep the seller's percent and give the buyer 2 %. The fee is 2 % of
  // the 90,000 left after the down payment, 1,800, and the loan becomes 91,800. The run returns
  // false because the worksheet, once refreshed, waits for another item.
  EXPECT_FALSE(va.Run(RunWorksheet));
  EXPECT_EQ(ws.BuyerMortgageInsPct, 2);
  EXPECT_EQ(ws.FinancedFee, 1800);
  EXPECT_EQ(ws.LoanAmount, 91800);
  EXPECT_EQ(ws.BuyerMortgageIns, 0);
  EXPECT_EQ(va.con.Text(14, 71, 9), "     0.00");
  EXPECT_EQ(va.con.Text(4, 69, 11), "   91800.00");
}

// For an FHA loan the buyer's answer is the MIP percent and the FHA figures
// are worked out again at once.
TEST(MortgageInsurance, Fha) {
  struct Case {
    const char* financed;
    const char* keys;
    // On the base loan of 95,500 a MIP of 2.25 % is 2,148.75 and one of 1.5 % is 1,432.50.
    // Financed, it is added to the loan and the buyer's percent and amount are 0; otherwise the
    // loan stays at 95,500 and the buyer carries both.
    float pct, buyerPct, buyerIns, loan;
  } cases[] = {
      {"Y", "\r2.25\r", 2.25f, 0, 0, 97648.75f},
      {"y", "\r\r", 1.5f, 0, 0, 96932.5f},               // empty keeps the MIP percent
      {"N", "\r2.25\r", 2.25f, 2.25f, 2148.75f, 95500},  // paid at closing by the buyer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.financed);
    PromptSession s(c.keys);
    Worksheet& ws = s.app.ws;
    ws = test::FhaSale();
    ws.FeeFinanced = c.financed;
    ws.FinancedFeePct = 1.5f;
    ws.BuyerMortgageInsPct = 9;  // neither shown nor kept
    EXPECT_TRUE(s.Run(EnterMortgageInsPct));
    // Each step shows what an empty answer keeps: the seller's percent, then
    // the MIP percent.
    EXPECT_NE(s.con.shots[0].row23.find("is    0.00 %"), std::string::npos);
    // The seller's empty answer took a single key, so the second shot already belongs to the MIP
    // step.
    EXPECT_NE(s.con.shots[1].row23.find("is    1.50 %"), std::string::npos);
    EXPECT_EQ(ws.FinancedFeePct, c.pct);
    EXPECT_EQ(ws.BuyerMortgageInsPct, c.buyerPct);
    EXPECT_EQ(ws.BuyerMortgageIns, c.buyerIns);
    EXPECT_EQ(ws.LoanAmount, c.loan);
    EXPECT_EQ(s.con.Text(14, 71, 9), FormatPicture("######.##", {c.buyerIns}));
  }
}

// A MIP percent that overflows the loan fails the step: the worksheet comes
// back with the record as it was before item 27, and no "inf" anywhere.
TEST(MortgageInsurance, OverflowGoesToTheTrap) {
  // The percent typed is 1e36, which a float can still hold. The fee on 95,500 would be about
  // 9.55e38, beyond the float's limit of about 3.4e38, so it is the calculation that fails and not
  // the reading of the answer. The final Q is for the worksheet that comes back.
  test::Session s("27\r\r1" + std::string(36, '0') + "\rQ\r");
  Worksheet& ws = s.app.ws;
  ws = test::FhaSale();
  EXPECT_TRUE(s.Run([](App& app) { RunTrapped(app, true, RunWorksheet); }));
  EXPECT_EQ(ws.FinancedFeePct, 2.25f);
  EXPECT_EQ(ws.LoanAmount, 97648.75f);
  // The trap, then the worksheet again (its Q ended the run), without the hint.
  EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{1500, 1}, {2500, 2}}));
  // Searches the whole screen, as a figure that is not finite could turn up in any cell that
  // depends on the loan.
  const std::string shown = s.con.Screen().Dump();
  EXPECT_EQ(shown.find("inf"), std::string::npos);
  EXPECT_EQ(shown.find("nan"), std::string::npos);
}

}  // namespace
}  // namespace mv

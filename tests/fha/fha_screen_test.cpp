/*
 * Opens the FHA acquisition screen on a sample sale with scripted keys and compares what it draws,
 * which keys it obeys and what its edits change. The session fills the record and runs the screen;
 * it either leaves by itself, with the display cleared, or stays open when the keys run out, and
 * most checks read that open screen. Edits are followed through to the figures that depend on
 * them. Warnings are caught at the moment of the beep, because the selector later takes over their
 * row.
 */
#include <gtest/gtest.h>

#include "fha/screen.h"
#include "shell/picture.h"
#include "support/sample_sales.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::Colours;
using test::ColoursAt;
using test::kNormal;
using test::kStatus;
using test::Shown;

// The first pair marks the selector's current choice on row 24. The second marks the seller's cost
// on row 6, and the message on row 24, when that cost is above 6 % of the maximum mortgage.
constexpr Colours kPicked{0, 7}, kWarning{7, 4};

// A console that keeps row 24 as it was when the screen beeped.
class BeepConsole : public TestConsole {
 public:
  using TestConsole::TestConsole;
  void Beep(int hz, int ticks) override {
    // The copies are made while the message is still up; by the time the run ends, row 24 holds
    // the selector. Column 25 is the first cell of the message. With several beeps the last one's
    // row would be kept.
    row24AtBeep = Screen().Text(24);
    colourAtBeep = ColoursAt(Screen(), 24, 25);
    TestConsole::Beep(hz, ticks);
  }
  std::string row24AtBeep;
  Colours colourAtBeep{};
};

struct FhaSession {
  explicit FhaSession(const std::string& keys) : con(keys), app(con) {
    ApplyColourScheme(app.settings);
    app.ws = test::FhaSale();
    // A small y counts as financed, and the screen shows it as a capital in _Y_. Tests that work
    // back to the base loan rely on the fee being part of the loan amount.
    app.ws.FeeFinanced = "y";
  }
  // True means a key left the screen; false means it was still open, waiting for a key, when the
  // script ended.
  bool Run() {
    try {
      ShowFhaAcquisitionScreen(app);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // Declared before the app, which is built on it: members are initialised in the order of
  // declaration.
  BeepConsole con;
  App app;
};

// Checks the colours of each cell as well as its character, so a bar of blanks left behind counts
// as not cleared.
bool Cleared(const ScreenModel& scr) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (scr.At(r, c).ch != ' ' || ColoursAt(scr, r, c) != kNormal) return false;
  return true;
}

TEST(FhaScreen, WorkedExample) {
  // With an empty script the screen is drawn in full and stops at its first key read, so the
  // picture is the opening one, with the selector in its first state.
  FhaSession s("");
  s.app.ws.InterestRate = 10;
  s.app.ws.TermYears = 30;
  s.app.ws.BuyerYearlyTaxes = 1200;
  s.app.ws.BuyerTaxEscrow = 200;
  s.app.ws.MonthlyTaxes = 100;
  // The escrow of 79.20 appears whole on the left and as 39.60 in the monthly payment: 856.94 +
  // 100.00 + 39.60 = 996.54.
  s.app.ws.BuyerMipEscrow = 79.2f;
  EXPECT_FALSE(s.Run());
  const ScreenModel& scr = s.con.Screen();
  // 97,648.75 at 10 % for 30 years is 856.94 a month; with taxes and half
  // the MIP escrow 996.54.
  EXPECT_EQ(Shown(scr),
            R"(                                 FHA ACQUISITION              DATE:  12-22-2026

  Sale Price   $ 100000.00  Interest Rate    % 10.00  Years Financed     30
  FHA Appraised Value       100000.00   FHA Acquisition Amount$ 100000.00
  Closing Cost(By Buyer)         0.00   Less Down Payment.. - $   4500.00
  Closing Cost(By Seller)        0.00   Base Loan Amount... = $  95500.00
  Mip Financed (Y/N)    _Y_  %  2.250   Mortgage Insurance:....   2148.75
  FHA Minimum Down Payment    4500.00   Amount Financed:......$  97648.75
  Additional Down Payment.       0.00
                                        Payment P&I...........$    856.94
  Tax Escrow       ( 1200.00)  200.00       Taxes..............    100.00
  Ins. Escrow      (    0.00)    0.00       Hzd Insurance......      0.00
  MIP Escrow       (   79.20)   79.20       Mortgage Insurnce..     39.60
                                            Association Fee ...      0.00
  Sale Price              $ 100000.00       Maintenance Fee ...      0.00
  Total Closing Cost +    $      0.00       Other Fee .........      0.00
  Seller Paid Cost   -    $      0.00                          ----------
  Adjusted Price     =    $ 100000.00       Total Payment     $    996.54
  Maximum Mortgage   =    $  95500.00
  Appraisal x 97.75% =    $  97750.00
  FHA Adjusted Price - Maximum Mortgage = Minimum Down Payment$   4500.00
  Total Down Payment - Allowable Costs = FHA Reqd at Closing  $   4500.00

                             ←EDIT→          ←EXIT→
 Press Enter ◄──┘ to EXIT Worksheet or the TAB or ←→ arrow keys to Select EDIT
)");
  EXPECT_EQ(ColoursAt(scr, 1, 1), kStatus);
  EXPECT_EQ(ColoursAt(scr, 1, 79), kStatus);
  EXPECT_EQ(ColoursAt(scr, 2, 1), kNormal);
  EXPECT_EQ(ColoursAt(scr, 8, 29), kNormal);
  EXPECT_EQ(ColoursAt(scr, 6, 29), kNormal);
  EXPECT_EQ(ColoursAt(scr, 19, 30), kNormal);
  // The selector in state A: EDIT and its arrows picked out.
  for (int col = 30; col <= 35; ++col) EXPECT_EQ(ColoursAt(scr, 24, col), kPicked) << col;
  for (int col = 46; col <= 51; ++col) EXPECT_EQ(ColoursAt(scr, 24, col), kNormal) << col;
  EXPECT_EQ(ColoursAt(scr, 24, 1), kStatus);
  EXPECT_EQ(ColoursAt(scr, 25, 1), kStatus);
  EXPECT_FALSE(scr.CursorVisible());
  EXPECT_EQ(scr.Row(), 24);
  EXPECT_EQ(scr.Col(), 30);
  EXPECT_TRUE(s.con.beeps.empty());
  EXPECT_EQ(s.app.fha.SellerAllowablePct, 0);
}

// The seller's allowable costs against the 95,500 maximum mortgage: exactly
// 6 % is quiet, more warns while the screen is built.
TEST(FhaScreen, SellerCostWarning) {
  // 6 % of 95,500 is exactly 5,730, so that case is the limit itself; 5,740 is about 6.01 %.
  struct Case {
    float survey;
    bool warns;
  } cases[] = {{5730, false}, {5740, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.survey);
    FhaSession s("");
    s.app.ws.SellerSurvey = c.survey;
    EXPECT_FALSE(s.Run());
    // The share is worked out in double and then rounded to float like the field, so that the two
    // can be compared exactly.
    EXPECT_EQ(s.app.fha.SellerAllowablePct, static_cast<float>(c.survey / 95500.0 * 100));
    EXPECT_EQ(s.con.Text(6, 29, 9), FormatPicture("######.##", {c.survey}));
    EXPECT_EQ(ColoursAt(s.con.Screen(), 6, 29), c.warns ? kWarning : kNormal);
    EXPECT_EQ(s.con.Text(17, 27, 11), FormatPicture("$#######.##", {c.survey}));
    if (c.warns) {
      EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{1750, 1}}));
      // Offset 24 is column 25, and the message covers 33 columns with its four blanks on either
      // side.
      EXPECT_EQ(s.con.row24AtBeep.substr(24, 33), "    Seller Closing Cost > 6 %    ");
      EXPECT_EQ(s.con.colourAtBeep, kWarning);
    } else {
      EXPECT_TRUE(s.con.beeps.empty());
    }
    // The selector takes row 24 when the screen is ready.
    EXPECT_EQ(s.con.Text(24, 1, 29), std::string(29, ' '));
  }
}

// TAB and both arrows switch; ESC leaves from either state, ENTER leaves from
// A and edits in B; other keys do nothing.
TEST(FhaScreen, Selector) {
  const std::string tab = keys::kTab, left = keys::kLeft, right = keys::kRight, esc = keys::kEsc;
  const std::string helpOpening = Cp437ToUtf8(
      " Press Enter \x11\xC4\xC4\xD9 to EXIT Worksheet or the TAB or \x1B\x1A arrow keys to Select "
      "EDIT  ");
  // The first state has two help texts: the opening one lasts until the selector is first
  // switched, and this one shows when the user comes back to that state.
  const std::string helpReturn = Cp437ToUtf8(
      "            Press Enter \x11\xC4\xC4\xD9 to return to the Sales/Purchase Worksheet         "
      " ");
  const std::string helpEdit = Cp437ToUtf8(
      "        Press Enter \x11\xC4\xC4\xD9 to EDIT Appraisal and Additional Down Payment         "
      " ");
  // State A has the EDIT label picked and state B the EXIT label. The row 25 text says what ENTER
  // does in each: in A it leaves, in B it edits the two amounts. The help text is compared only in
  // cases that stay on the screen.
  struct Case {
    const char* name;
    std::string keys;
    bool leaves;
    bool stateB = false;
    std::string help = "";
  } cases[] = {
      {"esc in A", esc, true},
      {"enter in A", "\r", true},
      {"tab to B", tab, false, true, helpEdit},
      {"right to B", right, false, true, helpEdit},
      {"left to B", left, false, true, helpEdit},
      {"and back to A", tab + right, false, false, helpReturn},
      {"esc in B", left + esc, true},
      {"other keys", "x" + std::string(keys::kUp) + keys::kShiftTab + " ", false, false,
       helpOpening},
      {"enter in B edits and stays in B", right + "\r\r\r", false, true, helpEdit},
      {"then leaves with esc", right + "\r\r\r" + esc, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FhaSession s(c.keys);
    EXPECT_EQ(s.Run(), c.leaves);
    const ScreenModel& scr = s.con.Screen();
    // Once the screen is left, all that remains to check is that it is blank: the selector, the
    // help and the cursor's place no longer exist.
    if (c.leaves) {
      EXPECT_TRUE(Cleared(scr));
      continue;
    }
    EXPECT_EQ(ColoursAt(scr, 24, 31), c.stateB ? kNormal : kPicked);
    EXPECT_EQ(ColoursAt(scr, 24, 47), c.stateB ? kPicked : kNormal);
    EXPECT_EQ(ColoursAt(scr, 24, 51), c.stateB ? kPicked : kNormal);
    EXPECT_EQ(test::RowUtf8(scr, 25), c.help);
    EXPECT_EQ(scr.Row(), 24);
    // The hidden cursor still rests on the first cell of the picked label, its left arrow.
    EXPECT_EQ(scr.Col(), c.stateB ? 46 : 30);
    EXPECT_FALSE(scr.CursorVisible());
  }
}

// Three scripts of growing length stop at the first field, at the second, and back at the
// selector. That shows each step as the user meets it, and then the result of both.
TEST(FhaScreen, EditAppraisalAndAdditionalDownPayment) {
  const std::string right = keys::kRight;
  // The appraisal's field, with its value on row 25.
  FhaSession first(right + "\r");
  EXPECT_FALSE(first.Run());
  EXPECT_EQ(first.con.Row(25),
            "                    The Current entry  Amount is $  100000.00                   ");
  EXPECT_EQ(ColoursAt(first.con.Screen(), 25, 1), kStatus);
  EXPECT_EQ(first.con.Text(4, 28, 10), std::string(10, ' '));
  EXPECT_EQ(ColoursAt(first.con.Screen(), 4, 28), kStatus);
  EXPECT_EQ(first.con.Screen().Row(), 4);
  EXPECT_EQ(first.con.Screen().Col(), 28);
  // The cursor is shown only for typing: the selector hides it, so the edit has to switch it on.
  EXPECT_TRUE(first.con.Screen().CursorVisible());

  // Then the additional down payment's.
  FhaSession second(right + "\r$95,000\r");
  second.app.ws.AdditionalDownPayment = 250;
  EXPECT_FALSE(second.Run());
  // The first answer is echoed as a figure before the second is asked for, its dollar sign and
  // comma filtered out.
  EXPECT_EQ(second.con.Text(4, 28, 10), "  95000.00");
  EXPECT_EQ(second.con.Row(25),
            "                    The Current entry  Amount is $     250.00                   ");
  EXPECT_EQ(second.con.Text(9, 30, 8), std::string(8, ' '));
  EXPECT_EQ(second.con.Screen().Row(), 9);
  EXPECT_EQ(second.con.Screen().Col(), 30);

  // The figures follow at once: 92,862.50 less 1,000 is the base loan.
  FhaSession both(right + "\r95000\r1000\r");
  EXPECT_FALSE(both.Run());
  const Worksheet& ws = both.app.ws;
  EXPECT_EQ(ws.FhaAppraisedValue, 95000);
  EXPECT_EQ(ws.AdditionalDownPayment, 1000);
  // The fee is financed here, so it has to be taken off the loan amount to get the base loan. That
  // base is 97.75 % of 95,000, which is 92,862.50, less the extra 1,000. The minimum down payment
  // is then 100,000 - 92,862.50 = 7,137.50, and the total 8,137.50.
  EXPECT_EQ(ws.LoanAmount - ws.FinancedFee, 91862.5f);
  EXPECT_EQ(both.con.Text(9, 30, 8), " 1000.00");
  EXPECT_EQ(both.con.Text(6, 64, 10), "  91862.50");
  EXPECT_EQ(both.con.Text(8, 29, 9), "  7137.50");
  EXPECT_EQ(both.con.Text(5, 64, 10), "   8137.50");
  EXPECT_EQ(both.con.Text(20, 3, 35), "Appraisal x 97.75% =    $  92862.50");

  // Empty answers keep both; text without digits is 0.
  FhaSession keep(right + "\r\rabc\r");
  keep.app.ws.AdditionalDownPayment = 250;
  EXPECT_FALSE(keep.Run());
  EXPECT_EQ(keep.app.ws.FhaAppraisedValue, 100000);
  EXPECT_EQ(keep.app.ws.AdditionalDownPayment, 0);
}

// A negative appraisal or additional down payment is refused on row 24,
// the selector's row coming back after it, and the old values stay.
TEST(FhaScreen, NegativeEditsRefused) {
  // A refused amount is not asked for again: the -1 goes to the second field, and each refusal
  // makes its own pause of two seconds. The script then ends at the selector.
  FhaSession s(std::string(keys::kRight) + "\r-95000\r-1\r");
  s.app.ws.AdditionalDownPayment = 250;
  EXPECT_FALSE(s.Run());
  EXPECT_EQ(s.app.ws.FhaAppraisedValue, 100000);
  EXPECT_EQ(s.app.ws.AdditionalDownPayment, 250);
  EXPECT_EQ(s.con.Text(4, 28, 10), " 100000.00");
  EXPECT_EQ(s.con.Text(9, 30, 8), "  250.00");
  ASSERT_EQ(s.con.pauses, (std::vector<double>{2, 2}));
  EXPECT_NE(s.con.pauseShots[0].Text(24).find("An amount here cannot be negative"),
            std::string::npos);
  EXPECT_EQ(ColoursAt(s.con.Screen(), 24, 51), kPicked);  // EXIT, picked again
}

// Row 6's seller figure follows an edit as row 17 does, in the colours of
// the new share of the maximum mortgage, with no second warning.
TEST(FhaScreen, SellerCostsFollowAnEdit) {
  struct Case {
    float survey;
    const char* shown;
    bool warns;
  } cases[] = {{0, "   573.00", false}, {5740, "  6313.00", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The same record is opened twice, once without keys and once with an edit, so the beeps of
    // the opening alone can be set against those of the edited run.
    FhaSession opened(""), s(std::string(keys::kRight) + "\r100000\r\r");
    for (FhaSession* one : {&opened, &s}) {
      one->app.ws.FhaAppraisedValue = 0;
      // 0.6 % of the 95,500 maximum mortgage is 573.00. Added to a survey of 5,740 it makes 6,313,
      // about 6.6 %, which is over the limit.
      one->app.ws.SellerIntangibleRate = 0.6f;
      one->app.ws.SellerSurvey = c.survey;
      EXPECT_FALSE(one->Run());
    }
    // Three more cells than the nine of the figure are read, so anything left of a wider one would
    // show. Column 38, the first cell after the figure, must likewise keep its normal colours.
    EXPECT_EQ(s.con.Text(6, 29, 12), std::string(c.shown) + "   ");
    EXPECT_EQ(s.con.Text(17, 27, 11), std::string("$ ") + c.shown);
    EXPECT_EQ(ColoursAt(s.con.Screen(), 6, 29), c.warns ? kWarning : kNormal);
    EXPECT_EQ(ColoursAt(s.con.Screen(), 6, 38), kNormal);
    EXPECT_EQ(s.con.beeps, opened.con.beeps);  // the opening's alone
  }
}

// A figure too wide for its cells shows "%" and stars there, and the labels
// beside it stay; a figure that narrows leaves nothing of the wider one.
TEST(FhaScreen, FiguresTooWideShowStars) {
  // Goes to the state that edits and opens the appraisal's field; what a case adds to it is typed
  // there.
  const std::string edit = std::string(keys::kRight) + "\r";
  struct Case {
    const char* name;
    float salePrice, appraised;
    std::string keys;
    int row;
    std::string shown;
  } cases[] = {
      {"sale price of 1e15", 1e15f, 100000, "", 3,
       "  Sale Price   $%*********  Interest Rate    %  0.00  Years Financed      0     "},
      {"and the acquisition beside it", 1e15f, 100000, "", 4,
       "  FHA Appraised Value       100000.00   FHA Acquisition Amount$%*********       "},
      {"and under it", 1e15f, 100000, "", 15,
       "  Sale Price              $%*********       Maintenance Fee ...      0.00       "},
      {"the current entry of row 25", 100000, 1e15f, edit, 25,
       "                    The Current entry  Amount is $ %*********                   "},
      {"the typed appraisal", 100000, 100000, edit + "9999999999\r", 4,
       "  FHA Appraised Value      %*********   FHA Acquisition Amount$ 100000.00       "},
      // The loan goes from 19,428,012 to 99,949.38.
      {"a loan that narrows", 20e6f, 20e6f, edit + "100000\r\r", 8,
       "  FHA Minimum Down Payment  %19902250.00Amount Financed:......$  99949.38       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FhaSession s(c.keys);
    s.app.ws.SalesPrice = c.salePrice;
    s.app.ws.FhaAppraisedValue = c.appraised;
    EXPECT_FALSE(s.Run());
    // The whole row is compared, so labels and blanks beside the figure count too. In the last
    // case the appraisal drops to 100,000 and the maximum mortgage to 97,750, so the down payment
    // is 19,902,250.00: twelve characters with its "%", from column 29 right up to the label at
    // 41.
    EXPECT_EQ(s.con.Row(c.row), c.shown);
  }
}

// A sale price of 0 divides by nothing and warns of nothing.
TEST(FhaScreen, SalePriceZero) {
  FhaSession s(keys::kEsc);
  s.app.ws.SalesPrice = 0;
  // A cost with nothing to measure it against: the maximum mortgage is 0, so the share has to come
  // out as 0, with no division and no warning.
  s.app.ws.SellerSurvey = 100;
  EXPECT_TRUE(s.Run());
  EXPECT_EQ(s.app.ws.FhaMaximumMortgage, 0);
  EXPECT_EQ(s.app.fha.SellerAllowablePct, 0);
  EXPECT_TRUE(s.con.beeps.empty());
}

}  // namespace
}  // namespace mv

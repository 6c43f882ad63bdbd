/*
 * Walks the title rate table by keys and checks its cells, its example line and the settings
 * behind them. The cursor starts on the buyer rate of row 9; rows 9 to 12 hold a buyer and an
 * owner rate, and row 13 only the fee. ENTER opens a cell, and a finished edit stores the value
 * and moves one row down, or leaves the screen from the fee. Run is true when the screen was left
 * and false when the keys ran out on it. The example is worked out when the screen opens, so an
 * edit reaches it on the next visit.
 */
#include "setup/title_rates.h"

#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "money/title_premium.h"
#include "setup/setup_menu.h"
#include "shell/console.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::kNormal;
using test::kStatus;
using test::Shown;

TEST(TitleRateScreen, FreshStart) {
  test::Session s("\x1b");
  EXPECT_TRUE(s.Run(EditTitleRates));
  // The text right after the opening parenthesis is row 1, so the line ends count the rows: the
  // first rate band is row 9, the fee row 13 and the example row 16. The example is 50 x 3.00 +
  // 25.00 = 175.00.
  EXPECT_EQ(Shown(s.con.Screen()),
            R"(

                             TITLE INSURANCE

         LOAN BALANCE DIVIDED BY 1000 * COST PER THOUSAND + ADD ON COST

                                                         RATE PER $1000
                                                         BUYER     OWNER
                              Less than $100,000        $  3.00      4.00
                              $100,000 - $500,000       $  2.50      3.00
                              $500,000 - $1,000,000     $  2.50      2.00
                              $1,000,000 - $10,000,000  $  1.50      1.50
                              COMMITMENT / BINDER FEE   $ 25.00


          EXAMPLE : $50,000 / 1000 * $ 3.00  +  $25.00  =   $175.00
    The program uses these Title Insurance Rates to calculate the Title
    Insurance Amount for you. You can change the rates to suit your
    application.


               Press Enter ◄──┘ to Select or Change, Esc to EXIT
               Use the ← → ↑ ↓ cursor keys to move to Entry Item


)");
  EXPECT_EQ(ColoursAt(s.con.Screen(), 9, 58), kNormal);
  EXPECT_EQ(ColoursAt(s.con.Screen(), 22, 16), kStatus);
  EXPECT_EQ(ColoursAt(s.con.Screen(), 23, 60), kStatus);
  EXPECT_FALSE(s.con.Screen().CursorVisible());
}

// How the cursor moves and when the screen is left; what was typed stays.
TEST(TitleRateScreen, KeysAndEdits) {
  const std::string down = keys::kDown, up = keys::kUp, right = keys::kRight, left = keys::kLeft;
  const std::string enter = keys::kEnter;
  // A case without a cell checks only whether the keys leave the screen. From the top row four
  // downs reach the fee row and the fifth leaves; ups at the top neither move the cursor nor
  // count. ENTER on an empty field stores 0 here, while EnterAmount keeps the old amount.
  struct Case {
    const char* name;
    std::string keys;
    bool leaves;
    float Settings::*cell = nullptr;
    float value = 0;
  } cases[] = {
      {"esc leaves", keys::kEsc, true},
      {"down to the fee row, then once more", down + down + down + down + down, true},
      {"one press on the fee row is not enough", down + down + down + down, false},
      {"up at the top stays", up + up + down + down + down + down + down, true},
      {"enter on the fee row's empty owner place", down + down + down + down + right + enter, true},
      {"an empty entry is 0", enter + enter, false, &Settings::TitleBuyerRate1, 0},
      {"owner rate of band 2", down + right + enter + "3.25\r", false, &Settings::TitleOwnerRate2,
       3.25f},
      {"filtered like an amount", right + left + enter + "$2.75\r", false,
       &Settings::TitleBuyerRate1, 2.75f},
      {"the fee leaves at once", down + down + down + down + enter + "30\r", true,
       &Settings::TitleBinderFee, 30},
      // After an edit on row 12 the cursor is on the fee row but the last
      // press did not end there: two more presses are needed.
      {"fee row reached by an edit", down + down + down + enter + "1\r" + down, false,
       &Settings::TitleBuyerRate4, 1},
      {"fee row reached by an edit, two presses", down + down + down + enter + "1\r" + down + down,
       true, &Settings::TitleBuyerRate4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s(c.keys);
    EXPECT_EQ(s.Run(EditTitleRates), c.leaves);
    if (c.cell) {
      // The expected rates are all exact in binary, so they can be compared without a tolerance.
      EXPECT_EQ(s.app.settings.*c.cell, c.value);
    }
    // Checked only after leaving, because a case that runs out of keys may stop in an open field,
    // where the cursor shows.
    if (c.leaves) {
      EXPECT_FALSE(s.con.Screen().CursorVisible());
    }
  }
}

TEST(TitleRateScreen, EditedCellsShowAndTheExampleWaitsForTheNextVisit) {
  // Right and down reach the owner rate on row 10. The edit moves the cursor to row 11, so two
  // more downs, not three, reach the fee on row 13, and the edit there leaves the screen.
  test::Session s(std::string(keys::kRight) + keys::kDown + "\r3.25\r" + keys::kLeft + keys::kDown +
                  keys::kDown + "\r40\r");
  EXPECT_TRUE(s.Run(EditTitleRates));
  EXPECT_EQ(s.con.Text(10, 68, 6), "  3.25");
  EXPECT_EQ(s.con.Text(13, 58, 6), " 40.00");
  // Still the old fee of 25.00, though the cell above already shows 40.00: the line was drawn on
  // opening and the edit does not redraw it.
  EXPECT_EQ(s.con.Text(16, 10, 62),
            " EXAMPLE : $50,000 / 1000 * $ 3.00  +  $25.00  =   $175.00    ");
  // Each band is charged at its own rate: the first 100 thousands at 4.00 make 400, the other 50
  // at the new 3.25 make 162.50, and the fee adds 40, in all 602.50.
  EXPECT_EQ(*ComputeTitlePremium(s.app.settings, 150000, TitleColumn::Owner),
            50 * 3.25f + 40 + 400);

  // The values stand for the rest of the run.
  s.con.Type("\x1b");
  EXPECT_TRUE(s.Run(EditTitleRates));
  EXPECT_EQ(s.con.Text(10, 68, 6), "  3.25");
  // The second visit works the line out anew: 150.00 + 40.00 = 190.00. It uses the first buyer
  // rate, so the changed owner rate has no part in it.
  EXPECT_EQ(s.con.Text(16, 10, 62),
            " EXAMPLE : $50,000 / 1000 * $ 3.00  +  $40.00  =   $190.00    ");
}

// A rate that would make the example line overflow fails at its edit, so the
// table keeps what it had and the screen still opens afterwards.
TEST(TitleRateScreen, ARateTheExampleCannotHoldFailsAtTheEdit) {
  // The rate itself fits a float, but 50 x 1e37 = 5e38 is past its limit of about 3.4e38.
  const std::string huge = "1" + std::string(37, '0') + "\r";  // 1e37: x 50 is beyond a float
  test::Session s("1\r" + huge);
  // Run is true because RunTrapped returns after this failure, with no key left to read, and its
  // message still stands on row 23.
  EXPECT_TRUE(s.Run([](App& app) { RunTrapped(app, false, RunSetupMenu); }));
  EXPECT_EQ(s.app.settings.TitleBuyerRate1, 3);
  EXPECT_NE(s.con.Text(23, 25, 40).find("Invalid Entry Try Again"), std::string::npos);

  // Had the rate been kept, the example would overflow again on every opening and the table could
  // not be reached to correct it.
  s.con.Type("\x1b");
  EXPECT_TRUE(s.Run(EditTitleRates));
  EXPECT_EQ(s.con.Text(16, 10, 62),
            " EXAMPLE : $50,000 / 1000 * $ 3.00  +  $25.00  =   $175.00    ");
}

// A figure too wide for its cells shows "%" and stars there, and the labels
// and figures beside it stay where they are; one that fits keeps its "%".
TEST(TitleRateScreen, FiguresTooWideShowStars) {
  const std::string down = keys::kDown, right = keys::kRight, esc = keys::kEsc;
  // A figure wider than its cells gets a leading % and may run on while there is room. 100.00 as a
  // buyer rate covers columns 59 to 65, short of the owner's cell at 68; 999999.00 would run into
  // it and becomes stars. The same figure as an owner rate ends in column 78 and fits, but 1e9
  // would pass column 80.
  struct Case {
    const char* name;
    void (*setup)(AppState&);
    std::string keys;
    int row, col;
    std::string shown;  // from col, without the trailing blanks
  } cases[] = {
      {"a BUYER rate of 1e9", [](AppState& a) { a.settings.TitleBuyerRate2 = 1e9f; }, esc, 10, 31,
       "$100,000 - $500,000       $ %****      3.00"},
      {"a BUYER rate that fits before the OWNER's",
       [](AppState& a) { a.settings.TitleBuyerRate2 = 100; }, esc, 10, 31,
       "$100,000 - $500,000       $ %100.00    3.00"},
      {"an OWNER rate of 1e9", [](AppState& a) { a.settings.TitleOwnerRate1 = 1e9f; }, esc, 9, 31,
       "Less than $100,000        $  3.00     %****"},
      {"a binder fee of 1e20", [](AppState& a) { a.settings.TitleBinderFee = 1e20f; }, esc, 13, 31,
       "COMMITMENT / BINDER FEE   $%*****"},
      {"and its example line", [](AppState& a) { a.settings.TitleBinderFee = 1e20f; }, esc, 16, 10,
       " EXAMPLE : $50,000 / 1000 * $ 3.00  +  $%****  =   $%*****"},
      {"a wide example line that fits", [](AppState& a) { a.settings.TitleBinderFee = 1000; }, esc,
       16, 10, " EXAMPLE : $50,000 / 1000 * $ 3.00  +  $%1000.00  =   $%1150.00"},
      {"a typed BUYER rate", [](AppState&) {}, down + "\r999999\r" + esc, 10, 31,
       "$100,000 - $500,000       $ %****      3.00"},
      {"a typed OWNER rate", [](AppState&) {}, right + "\r999999\r" + esc, 9, 31,
       "Less than $100,000        $  3.00     %999999.00"},
      {"a typed rate narrower than the one before",
       [](AppState& a) { a.settings.TitleBuyerRate2 = 100; }, down + "\r5\r" + esc, 10, 31,
       "$100,000 - $500,000       $  5.00      3.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s(c.keys);
    // Writes the setting directly, before the screen opens, so these figures skip the checks of an
    // edit.
    c.setup(s.app);
    EXPECT_TRUE(s.Run(EditTitleRates));
    // Reads on to the last column, so leftovers beside the figure would show. When 5 replaces 100,
    // the two cells that the wider figure ran over must be blank again.
    std::string shown = s.con.Text(c.row, c.col, kCols + 1 - c.col);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(TitleRateScreen, CursorAndField) {
  // The keys end inside the opened field, so the screen is seen as it waits for the first
  // character: the old rate is cleared and nothing is echoed yet.
  test::Session s(std::string(keys::kDown) + keys::kRight + "\r");
  EXPECT_FALSE(s.Run(EditTitleRates));
  // The field is a bar of 6 at the cell, the cursor at its start.
  EXPECT_EQ(s.con.Text(10, 68, 6), "      ");
  EXPECT_EQ(ColoursAt(s.con.Screen(), 10, 68), kStatus);
  EXPECT_EQ(s.con.Screen().Row(), 10);
  EXPECT_EQ(s.con.Screen().Col(), 68);
  EXPECT_TRUE(s.con.Screen().CursorVisible());
}

}  // namespace
}  // namespace mv

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "amortization/amortization.h"
#include "amortization/schedule_model.h"
#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "money/calculations.h"
#include "money/loan_math.h"
#include "shell/colours.h"
#include "shell/picture.h"
#include "support/memory_port.h"
#include "support/run_console.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::kBright;
using test::kNormal;
using test::kStatus;
using test::RowUtf8;
using test::RunConsole;

std::string B(int n) {
  return std::string(n, ' ');
}

// The amortization worksheet on 100,000 at 9 % for 30 years, its payment as
// the Sales/Purchase Worksheet left it.
struct Sheet {
  explicit Sheet(const std::string& keys) : con(keys), app(con) {
    ApplyColourScheme(app.settings);
    app.ws.SalesPrice = 125000;
    app.ws.DownPayment = 25000;
    app.ws.LoanAmount = 100000;
    app.ws.InterestRate = 9;
    app.ws.TermYears = 30;
    ComputePayment(app.ws);
  }
  // True when the worksheet was left with Q before the keys ran out.
  bool Go() {
    try {
      ShowAmortizationWorksheet(app);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  std::string Text(int row, int col, int width) const {
    return Cp437ToUtf8(con.Text(row, col, width));
  }
  std::string Title() const { return con.Text(15, 41, 32); }

  RunConsole con;
  App app;
};

constexpr const char* kRegular = "    REGULAR LOAN CALCULATIONS   ";

TEST(AmortizationSheet, Opening) {
  Sheet s("");
  s.app.amort.AdditionalPayment = 5;  // working values start at 0 every time
  s.app.amort.AmortizationMode = 4;
  EXPECT_FALSE(s.Go());
  EXPECT_EQ(test::Shown(s.con.Screen()), R"(
                           AMORTIZATION WORKSHEET
                              DATE  12-22-2026

    LOAN BALANCE...     $ 100000.00    ◄1► ADDITIONAL PAYMENT$     0.00
                                       ◄2► IRREGULAR PAYMENT $     0.00
    INTEREST RATE..     $      9.00    ◄3► AVALIABLE PAYMENT $     0.00
                                       ◄4► ADJUSTABLE RATE MORTGAGE
    YEARS FINANCED.     $     30.00    ┌────────────────────────────────┐
                                       │ Press the No. (inside the ◄ ►) │
    MONTHLY PAYMENT..      $ 804.62    │ to change a previous entry or  │
                                       │ Press the Letter (inside the   │
    INTEREST PORTION.      $ 750.00    │ ◄ ►) to make a Menu choice.    │
                                       └────────────────────────────────┘
    PRINCIPAL PORTION      $  54.62         REGULAR LOAN CALCULATIONS









            ◄/► Calculator   ◄A► Amortize    ◄#► Change    ◄Q► Quit
)");
  for (int col : {14, 31, 47, 61}) EXPECT_EQ(ColoursAt(s.con.Screen(), 25, col), kBright) << col;
  EXPECT_EQ(ColoursAt(s.con.Screen(), 25, 15), kNormal);
  EXPECT_FALSE(s.con.Screen().CursorVisible());
  EXPECT_EQ(s.con.Screen().Row(), 25);
  EXPECT_EQ(s.con.Screen().Col(), 78);
}

TEST(AmortizationSheet, MenuKeys) {
  // 5 to 9, P and V do nothing; cursor down reads as 0 and P.
  Sheet s(std::string("56789PVpv") + keys::kDown + "q");
  EXPECT_TRUE(s.Go());
  ASSERT_EQ(s.con.waits.size(), 11u);
  for (const ScreenModel& w : s.con.waits) EXPECT_EQ(w.Dump(), s.con.waits[0].Dump());
  EXPECT_EQ(s.con.Row(2), B(80));  // left with the screen cleared
  // Page down reads as 0 and Q: it leaves, also when it ends a pause, whose
  // read takes only the 0.
  Sheet down(std::string("\0Q", 2));
  EXPECT_TRUE(down.Go());
  Sheet atSummary("1100\r" + std::string("\0Q", 2));
  EXPECT_TRUE(atSummary.Go());
}

TEST(AmortizationSheet, IrregularPayment) {
  struct Case {
    const char* typed;
    const char* title;
    const char* irregular;   // row 6, column 62
    const char* additional;  // row 5, column 62
    const char* payment;     // row 11, column 28
    bool refused;
  } cases[] = {
      {"600", kRegular, "$     0.00", "$     0.00", "$ 804.62", true},
      {"", kRegular, "$     0.00", "$     0.00", "$ 804.62", true},
      {"780", "    BALLOON NOTE CALCULATIONS   ", "$   780.00", "$     0.00", "$ 780.00", false},
      {"900", "     EXTRA MONTHLY PAYMENT      ", "$     0.00", "$    95.38", "$ 804.62", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The refusal waits for a key, a run for a key at its summary.
    Sheet s(std::string("2") + c.typed + "\r" + "\r");
    EXPECT_FALSE(s.Go());
    EXPECT_EQ(s.Title(), c.title);
    EXPECT_EQ(s.con.Text(6, 62, 10), c.irregular);
    EXPECT_EQ(s.con.Text(5, 62, 10), c.additional);
    EXPECT_EQ(s.con.Text(11, 28, 8), c.payment);
    ASSERT_GE(s.con.waits.size(), 2u);
    // The hint shows while the payment is typed.
    EXPECT_EQ(s.con.waits[1].Text(10, 41, 32), " If Payment is Smaller than the ");
    EXPECT_EQ(ColoursAt(s.con.waits[1], 10, 41), kStatus);
    // The refusal or the summary, before the menu reads again.
    const ScreenModel& second = s.con.waits[s.con.waits.size() - 2];
    if (c.refused) {
      EXPECT_EQ(second.Text(10, 41, 32), " PAYMENT MUST be more than      ");
      EXPECT_EQ(ColoursAt(second, 13, 41), kStatus);
    } else {
      EXPECT_EQ(second.Text(18, 1, 6), "  No. ");
    }
  }
  Sheet extra("2900\r\r");
  extra.Go();
  EXPECT_EQ(FormatPicture("##.##", {extra.app.amort.AdditionalPayment}), "95.38");
  EXPECT_EQ(extra.app.amort.IrregularPayment, 0);
}

TEST(AmortizationSheet, AdditionalPaymentRunsAtOnce) {
  Sheet s("1100\r\r");
  EXPECT_FALSE(s.Go());
  // The menu, four keys typed, the summary, the menu: no pause.
  ASSERT_EQ(s.con.waits.size(), 7u);
  EXPECT_EQ(s.con.waits[5].Text(12, 41, 32), " will pay out in 19 years  9 mo.");
  EXPECT_EQ(s.con.Text(5, 62, 10), "$   100.00");
  EXPECT_EQ(s.Title(), "     EXTRA MONTHLY PAYMENT      ");
  // Zero goes back to the regular loan, without a run.
  Sheet zero("1abc\r");
  EXPECT_FALSE(zero.Go());
  EXPECT_EQ(zero.Title(), kRegular);
  EXPECT_EQ(zero.con.waits.size(), 6u);
}

TEST(AmortizationSheet, AvailablePaymentGivesTheLoan) {
  const struct {
    const char* typed;
    const char *loan, *available, *payment, *interest, *principal;
  } cases[] = {
      {"$804.62", "$  99999.67", "$   804.62", "$ 804.62", "$ 750.00", "$  54.62"},
      // Not the level payment: the monthly payment becomes what was typed.
      {"500", "$  62140.93", "$   500.00", "$ 500.00", "$ 466.06", "$  33.94"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Sheet s(std::string("3") + c.typed + "\r");
    EXPECT_FALSE(s.Go());
    EXPECT_EQ(s.con.Text(5, 25, 11), c.loan);
    EXPECT_EQ(s.con.Text(7, 62, 10), c.available);
    EXPECT_EQ(s.con.Text(11, 28, 8), c.payment);
    EXPECT_EQ(s.con.Text(13, 28, 8), c.interest);
    EXPECT_EQ(s.con.Text(15, 28, 8), c.principal);
    EXPECT_EQ(s.Title(), "    LOAN BALANCE CALCULATIONS   ");
    EXPECT_EQ(s.con.waits[1].Text(11, 41, 32), " Calculate a New Loan Balance.  ");
    EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{1200, 2}}));
  }
}

// The year payments the preview shows, from the month 12 (24, ...) balance
// of the loan as it runs.
std::string YearPayments(const ScreenModel& scr) {
  std::string out;
  for (int row = 10; row <= 13; ++row) out += scr.Text(row, 41, 32) + "\n";
  return out;
}

TEST(AmortizationSheet, AdjustableRates) {
  struct Case {
    const char* name;
    float years;
    std::string keys;
    ArmRates rates;
    const char* title;
    std::string payments;  // rows 10 to 13 of the preview
  } cases[] = {
      {"year 3 only",
       30,
       "x\r12\rxx",
       {0, 12, 0, 0},
       "    ADJUSTABLE RATE MORTGAGE    ",
       "2nd year Payment            0.00\n3rd year Payment         1021.78\n"
       "4th year Payment            0.00\n5th year Payment            0.00\n"},
      {"no ENTER",
       30,
       "xxxx",
       {0, 0, 0, 0},
       kRegular,
       "2nd year Payment            0.00\n3rd year Payment            0.00\n"
       "4th year Payment            0.00\n5th year Payment            0.00\n"},
      // Over 2 and 1 years left; no year is left for the changes of years 4
      // and 5.
      {"three years",
       3,
       "\r10\r\r11\r\r12\r\r13\r",
       {10, 11, 12, 13},
       "    ADJUSTABLE RATE MORTGAGE    ",
       "2nd year Payment         3212.00\n3rd year Payment         3229.02\n"
       "4th year Payment            0.00\n5th year Payment            0.00\n"},
      // Cursor down is two keys: it passes over two rows.
      {"cursor down",
       30,
       std::string("\0P", 2) + "\r11\rx",
       {0, 0, 11, 0},
       "    ADJUSTABLE RATE MORTGAGE    ",
       "2nd year Payment            0.00\n3rd year Payment            0.00\n"
       "4th year Payment          945.21\n5th year Payment            0.00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s("4" + c.keys + "\r");
    s.app.ws.TermYears = c.years;
    ComputePayment(s.app.ws);
    EXPECT_FALSE(s.Go());
    EXPECT_EQ(s.app.amort.ArmRates, c.rates);
    EXPECT_EQ(s.Title(), c.title);
    const ScreenModel& preview = s.con.waits.at(s.con.waits.size() - 2);
    EXPECT_EQ(Cp437ToUtf8(preview.Text(15, 41, 32)), " press (ENTER ◄─┘) to continue  ");

    EXPECT_EQ(YearPayments(preview), c.payments);
  }
}

TEST(AmortizationSheet, AmortizeMenu) {
  Sheet s("AxQAV" + std::string(6, '\r') + "Ap");
  EXPECT_FALSE(s.Go());
  // The bar of the amortize menu, over the worksheet's.
  EXPECT_EQ(RowUtf8(s.con.waits[1], 25),
            "   ◄P► Print Amortization schedule  ◄V► View Amortization schedule ◄Q► Quit     ");
  EXPECT_EQ(ColoursAt(s.con.waits[1], 25, 5), kBright);
  EXPECT_EQ(s.con.waits[1].Col(), 77);
  // Q goes back to the worksheet's bar; V runs the loan (five pauses and the
  // summary of the regular loan); P prints and comes back.
  EXPECT_EQ(s.con.waits[3].Text(25, 1, 15), B(12) + "\x11/\x10");
  EXPECT_EQ(s.con.waits[5].Text(19, 1, 5), "   12");
  EXPECT_EQ(s.con.waits.size(), 14u);
  EXPECT_EQ(s.con.Row(19), B(80));

  // P prints the schedule of the mode the worksheet is in, and the
  // worksheet stays.
  const struct {
    const char* name;
    std::string keys;
    const char* payment;  // the heading's MONTHLY PAYMENT
    const char* line;     // a payment line
  } printouts[] = {
      {"regular", "AP", "  804.62", "         1        100000.000       750.000        54.620"},
      {"balloon", "2780\r\rAP", "  780.00",
       "         1        100000.000       750.000        30.000"},
      {"extra payment", "1100\r\rAP", "  904.62",
       "         1        100000.000       750.000       154.620"},
      // From payment 13 the year-2 rate of 10 % over the 29 years left.
      {"adjustable rate", "4\r10\rxxx\rAP", "  804.62",
       "        13         99316.797       827.640        48.800"},
  };
  for (const auto& p : printouts) {
    SCOPED_TRACE(p.name);
    Sheet printed(p.keys);
    MemoryPort port;
    printed.app.printer = &port;
    EXPECT_FALSE(printed.Go());
    EXPECT_NE(port.bytes.find("AMORTIZATION SCHEDULE"), std::string::npos);
    EXPECT_NE(port.bytes.find(std::string("(principal and interest):               ") + p.payment),
              std::string::npos);
    EXPECT_NE(port.bytes.find(std::string(p.line) + " "), std::string::npos);
    EXPECT_EQ(printed.con.Text(2, 27, 23), " AMORTIZATION WORKSHEET");
  }
}

// Whatever the title says is what V runs and P prints: adjustable rates
// left behind when an entry puts the title back to the regular loan are
// neither run nor printed.
TEST(AmortizationSheet, RatesLeftBehindAreNotRun) {
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"item 1 with ENTER", "1\r"},
      {"item 3 with 0", "30\r"},
      {"a refused item 2", "2100\rx"},
  };
  const auto cents = [](double amount) { return std::llround(amount * 100); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rates 8.75, 9.75, none and 10.5; the preview's key; back to the
    // regular loan; V with its five pauses and its summary; P.
    Sheet s("4\r8.75\r\r9.75\rx\r10.5\r\r" + c.keys + "AV" + std::string(6, '\r') + "AP");
    s.app.ws.LoanAmount = 125000;
    s.app.ws.InterestRate = 7.75f;
    s.app.ws.TermYears = 20;
    ComputePayment(s.app.ws);
    MemoryPort port;
    s.app.printer = &port;
    EXPECT_FALSE(s.Go());
    EXPECT_EQ(s.Title(), kRegular);
    // The pauses of V: the level payment all through.
    int pauses = 0;
    const ScreenModel* summary = nullptr;
    for (const ScreenModel& w : s.con.waits) {
      if (w.Text(18, 1, 6) != "  No. ") continue;
      summary = &w;
      if (w.Text(15, 41, 6) != " press") {
        ++pauses;
        EXPECT_EQ(w.Text(19, 54, 8), " 1026.19") << w.Text(19);
      }
    }
    EXPECT_EQ(pauses, 5);
    ASSERT_NE(summary, nullptr);
    double total = 0;
    ASSERT_EQ(std::sscanf(summary->Text(19).c_str(), "%*d %*f %*f %*f %*f %lf", &total), 1);
    std::vector<test::Row> summaries;
    test::Rows(port.bytes, &summaries);
    ASSERT_FALSE(summaries.empty());
    EXPECT_EQ(cents(total), cents(summaries.back().total));
    EXPECT_NE(port.bytes.find("  1026.19   "), std::string::npos);
  }
}

// Every figure of the worksheet clears its whole room before it is
// written: a narrower figure after a wider one keeps none of its characters.
TEST(AmortizationSheet, FiguresClearTheirWholeRoom) {
  const struct {
    const char* name;
    float loan, rate, years;
    std::string keys;
    int row, col, width;
    const char* shown;
  } cases[] = {
      // Item 2 gives a balloon note (and its run, with a key at the summary).
      {"the payment", 1000000, 11, 20, "29500\r\r", 11, 28, 12, "$9500.00    "},
      // Item 1 runs; item 3 then gives the loan and the payment's parts.
      {"the loan", 20000000, 3, 30, "11234567\r\r35000\r", 5, 25, 15, "$1185947.00    "},
      {"the principal portion", 20000000, 3, 30, "11234567\r\r35000\r", 15, 28, 12, "$2035.13    "},
      {"the interest portion", 20000000, 3, 30, "11234567\r\r35000\r", 13, 28, 12, "$2964.87    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s(c.keys);
    s.app.ws.LoanAmount = c.loan;
    s.app.ws.InterestRate = c.rate;
    s.app.ws.TermYears = c.years;
    ComputePayment(s.app.ws);
    EXPECT_FALSE(s.Go());
    EXPECT_EQ(s.con.Text(c.row, c.col, c.width), c.shown);
  }
}

TEST(AmortizationSheet, CalculatorTidiesItsRows) {
  Sheet s("/2\r*3\r");
  EXPECT_FALSE(s.Go());
  EXPECT_EQ(s.app.calc.CalcResult, 6);
  EXPECT_EQ(s.con.Text(22, 1, 39), B(39));
  EXPECT_EQ(s.con.Text(22, 40, 10), "=     6.00");
  EXPECT_EQ(s.con.Text(23, 20, 40), B(40));
}

// A payment far beyond any loan still shows and runs, and the figures that
// do not fit before column 80 are never cut into smaller numbers.
TEST(AmortizationSheet, HugePaymentShowsMarkedAndRuns) {
  Sheet s("1" + std::string("1") + std::string(30, '0') + "\r\r");
  EXPECT_FALSE(s.Go());
  EXPECT_EQ(s.con.Text(5, 62, 19), "$%********         ");
  const std::string summary = s.con.waits[s.con.waits.size() - 2].Dump();
  EXPECT_EQ(summary.find("inf"), std::string::npos);
  EXPECT_EQ(summary.find("nan"), std::string::npos);
}

// Through the failure trap: an entry a float cannot hold, and the
// calculator's division by zero, give the message and the worksheet back as
// it was before the choice.
TEST(AmortizationSheet, FailuresGoToTheTrap) {
  const std::string cases[] = {
      "A\r1" + std::string("1") + std::string(39, '0') + "\r",
      "A\r3804.62\r/1\r/0\r",
      "/\r1\r/0\r",
  };
  for (const std::string& keys : cases) {
    SCOPED_TRACE(keys);
    Sheet s(keys);
    const Worksheet before = s.app.ws;
    EXPECT_THROW(RunTrapped(s.app, true, RunWorksheet), ScriptEnded);
    ASSERT_FALSE(s.con.pauseShots.empty());
    bool message = false;
    for (const ScreenModel& shot : s.con.pauseShots)
      message = message || shot.Text(23, 25, 37) == "         Invalid Entry Try Again     ";
    EXPECT_TRUE(message);
    EXPECT_EQ(s.app.ws.LoanAmount, before.LoanAmount);
    EXPECT_EQ(s.app.ws.PrincipalInterest, before.PrincipalInterest);
    EXPECT_EQ(s.con.Text(4, 69, 11), "  100000.00");  // the worksheet again
  }
}

// Back on the Sales/Purchase Worksheet, the loan and payment are worked out
// again from the sale: the loan of item 3 does not stay.
TEST(AmortizationSheet, WorksheetRecomputesOnReturn) {
  Sheet s("A\r3700\rQ");
  s.app.ws.SalesPrice = 125000;
  EXPECT_THROW(RunWorksheet(s.app), ScriptEnded);
  EXPECT_EQ(s.app.ws.LoanAmount, 100000);
  EXPECT_EQ(s.app.ws.PrincipalInterest, LevelPayment(100000, 9, 30));
  EXPECT_EQ(s.con.Text(4, 69, 11), "  100000.00");
  EXPECT_EQ(s.con.Text(21, 73, 7), " 804.62");
}

}  // namespace
}  // namespace mv

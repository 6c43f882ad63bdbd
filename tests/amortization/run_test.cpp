#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "amortization/amortization.h"
#include "amortization/schedule_model.h"
#include "money/loan_math.h"
#include "reports/printer.h"
#include "reports/report_view.h"
#include "reports/schedule.h"
#include "shell/colours.h"
#include "shell/picture.h"
#include "support/run_console.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::RunConsole;

std::string B(int n) {
  return std::string(n, ' ');
}

// 100,000 at 9 % for 30 years, in one mode of the worksheet.
struct LoanRun {
  explicit LoanRun(int mode, const std::string& keys = std::string(20, '\r'))
      : con(keys), app(con) {
    ApplyColourScheme(app.settings);
    app.ws.LoanAmount = 100000;
    app.ws.InterestRate = 9;
    app.ws.TermYears = 30;
    app.amort.AmortizationMode = static_cast<float>(mode);
  }
  void Go() { RunAmortization(app); }
  std::string At(std::size_t wait, int row) const { return con.waits.at(wait).Text(row); }
  std::string Month(std::size_t wait, int row) const { return At(wait, row).substr(0, 5); }

  RunConsole con;
  App app;
};

// The last payment pays what was owed and its interest.
const std::string kLast360 =
    "  360          0.00         5.95         794.52        800.47       189659.05   ";

TEST(AmortizationRun, RegularLoanPausesAtTheFirstFiveYears) {
  LoanRun r(1);
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 6u);  // months 12 to 60, then the summary
  const char* months[] = {"   12", "   24", "   36", "   48", "   60"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(r.Month(i, 19), months[i]);
  EXPECT_EQ(r.At(0, 19),
            "   12      99316.80       745.32          59.30        804.62         8972.24   ");
  EXPECT_EQ(r.At(5, 19), kLast360);
  EXPECT_EQ(r.At(5, 20), B(80));  // no comparison run
  for (int row = 10; row <= 13; ++row) EXPECT_EQ(r.con.waits[5].Text(row, 41, 32), B(32));
  EXPECT_EQ(Cp437ToUtf8(r.con.waits[5].Text(15, 41, 32)), " press (ENTER ◄─┘) to continue  ");
  EXPECT_EQ(r.At(5, 18),
            "  No.     BALANCE       INTEREST       PRINCIPAL     PAYMENT    TOTAL INTEREST  ");
  EXPECT_EQ(r.con.beeps, std::vector<BeepRecord>(6, BeepRecord{1200, 2}));
  // Afterwards rows 17 to 23 and the continue line are blank again, and the
  // payment is the level payment.
  for (int row = 17; row <= 23; ++row) EXPECT_EQ(r.con.Row(row), B(80)) << row;
  EXPECT_EQ(r.con.Text(15, 41, 32), B(32));
  EXPECT_EQ(r.app.ws.PrincipalInterest, LevelPayment(100000, 9, 30));
}

// Keys typed ahead (ENTER pressed more than once at a pause) are dropped
// between months; they do not end the pauses that follow.
TEST(AmortizationRun, KeysTypedAheadDoNotEndTheNextPauses) {
  LoanRun r(1);
  r.con.typeAhead = {"\r", "\r", "\r"};
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 6u);
  EXPECT_EQ(r.Month(0, 19), "   12");
}

TEST(AmortizationRun, FourYearTermPausesAtTwelveTwentyFourThirtySix) {
  LoanRun r(1);
  r.app.ws.TermYears = 4;
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 4u);
  EXPECT_EQ(r.Month(2, 19), "   36");
  EXPECT_EQ(r.At(3, 19).substr(0, 19), "   48          0.00");
}

TEST(AmortizationRun, ExtraPaymentPaysOutEarlyAndShowsTheSaving) {
  LoanRun r(5);
  r.app.amort.AdditionalPayment = 100;
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 1u);  // no pauses, only the summary
  EXPECT_EQ(test::Shown(r.con.waits[0]), R"(








                                         The extra payment will save
                                         you $ 75789.73, and the loan
                                         will pay out in 19 years  9 mo.


                                         press (ENTER ◄──┘) to continue


  No.     BALANCE       INTEREST       PRINCIPAL     PAYMENT    TOTAL INTEREST
  237          0.00         2.82         376.18        379.00       113869.32
  360          0.00         5.95         794.52        800.47       189659.05





)");
}

// The payout time counts the last payment too, whether it is one that pays
// only what is left or a whole payment that brings the balance to 0.
TEST(AmortizationRun, PayoutTimeCountsEveryPayment) {
  const struct {
    float loan, rate, years, extra;
    const char* month;  // the first run's last line
    const char* payout;
  } cases[] = {
      {125000, 7.75f, 20, 150, "  181", " will pay out in 15 years  1 mo."},
      {100000, 9, 30, 100, "  237", " will pay out in 19 years  9 mo."},
      {100000, 9, 30, 1000, "   72", " will pay out in  6 years  0 mo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payout);
    LoanRun r(5);
    r.app.ws.LoanAmount = c.loan;
    r.app.ws.InterestRate = c.rate;
    r.app.ws.TermYears = c.years;
    r.app.amort.AdditionalPayment = c.extra;
    r.Go();
    ASSERT_EQ(r.con.waits.size(), 1u);
    EXPECT_EQ(r.Month(0, 19), c.month);
    EXPECT_EQ(r.con.waits[0].Text(12, 41, 32), c.payout);
  }
}

TEST(AmortizationRun, ReducedPaymentLeavesABalloon) {
  LoanRun r(4);
  r.app.amort.IrregularPayment = 780;
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 1u);
  EXPECT_EQ(r.At(0, 19),
            "  360      45068.62       341.30         438.70        780.00       225868.63   ");
  EXPECT_EQ(r.At(0, 20), kLast360);
  EXPECT_EQ(Cp437ToUtf8(r.con.waits[0].Text(10, 41, 32)), " A reduced payment will result  ");
  EXPECT_EQ(r.con.waits[0].Text(12, 41, 32), " $ 45068.62 due in 30.0 years   ");
  EXPECT_EQ(FormatPicture("######.##", {r.app.amort.EndingBalance}), " 45068.62");
}

// The balloon falls due at the end of the term, to the tenth of a year.
TEST(AmortizationRun, BalloonDueAtTheWholeTerm) {
  LoanRun r(4);
  r.app.ws.TermYears = 7.5f;
  r.app.amort.IrregularPayment = 1000;
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 1u);
  EXPECT_EQ(r.con.waits[0].Text(12, 53, 20), "due in  7.5 years   ");
}

TEST(AmortizationRun, AdjustableRateRecomputesThePaymentAtMonthTwelve) {
  LoanRun r(3);
  r.app.amort.ArmRates = {10, 0, 0, 0};
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 11u);  // five pauses in each run, the summary
  // At the month 12 pause the payment is the balance after month 12 at 10 %
  // over 29 years; year 3 has no rate and keeps it.
  FirstRun run = StartFirstRun({100000, 9, 30, LevelPayment(100000, 9, 30), 0, {}, false});
  for (int m = 0; m < 12; ++m) {
    PayMonth(run);
    CloseMonth(run);
  }
  EXPECT_EQ(r.At(0, 19).substr(55, 6), "804.62");
  EXPECT_EQ(FormatPicture("###.##", {LevelPayment(run.balance, 10, 29)}), "876.45");
  EXPECT_EQ(r.At(1, 19).substr(55, 6), "876.45");
  EXPECT_EQ(r.At(2, 19).substr(55, 6), "876.45");
  // The regular loan beside it pauses at the same months.
  const char* months[] = {"   12", "   24", "   36", "   48", "   60"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(r.Month(5 + i, 20), months[i]);
  EXPECT_EQ(r.At(10, 20), kLast360);
}

// ESC stops the lines, not the answer: the balloon and the saving are those
// of the whole runs, whichever run ESC stopped.
TEST(AmortizationRun, EscStopsTheFirstRunButNotTheComparison) {
  struct Case {
    int mode;
    int escRow;  // the run ESC stops: 19 the first, 20 the comparison
    std::size_t waits;
    const char* row12;  // the summary's figures
  } cases[] = {
      {3, 19, 6, "                                "},
      {4, 19, 1, " $ 45068.62 due in 30.0 years   "},
      {5, 19, 1, " will pay out in 19 years  9 mo."},
      {4, 20, 1, " $ 45068.62 due in 30.0 years   "},
      {5, 20, 1, " will pay out in 19 years  9 mo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " row " << c.escRow);
    LoanRun r(c.mode);
    r.app.amort.AdditionalPayment = c.mode == 5 ? 100 : 0;
    r.app.amort.IrregularPayment = c.mode == 4 ? 780 : 0;
    r.con.escOnceRowShows = c.escRow;
    r.Go();
    ASSERT_EQ(r.con.waits.size(), c.waits);
    const std::size_t last = c.waits - 1;
    if (c.escRow == 19) {
      EXPECT_EQ(r.Month(last, 19), "    1");
      EXPECT_EQ(r.At(last, 20), kLast360);
    } else {
      EXPECT_EQ(r.Month(last, 20), "    1");
    }
    EXPECT_EQ(r.con.waits[last].Text(12, 41, 32), c.row12);
    if (c.mode == 5) {
      EXPECT_EQ(r.con.waits[last].Text(11, 41, 32), " you $ 75789.73, and the loan   ");
    }
    if (c.mode == 4) {
      EXPECT_EQ(FormatPicture("######.##", {r.app.amort.EndingBalance}), " 45068.62");
    }
  }
  // Regular loan: nothing to compare, the summary follows at once.
  LoanRun r(1);
  r.con.typeAhead = {"\x1b"};
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 1u);
  EXPECT_EQ(r.Month(0, 19), "    1");
}

// The screen and paper show the same loan: the run's last line is the
// printed schedule's last payment, what was owed and its interest; a balloon
// is the balance the last summary leaves.
TEST(AmortizationRun, EndsWhereThePrintedScheduleEnds) {
  const struct Case {
    const char* name;
    int mode;
    float loan, rate, years, irregular, additional;
    ArmRates arm;
    const char* balloon;  // the summary's row 12 in mode 4
  } cases[] = {
      {"regular", 1, 100000, 9, 30, 0, 0, {}, nullptr},
      {"extra payment", 5, 100000, 9, 30, 0, 100, {}, nullptr},
      {"adjustable rate", 3, 125000, 7.75f, 20, 0, 0, {8.75f, 9.75f, 0, 10.5f}, nullptr},
      {"balloon a cent under the level payment",
       4,
       100000,
       9,
       30,
       804.61f,
       0,
       {},
       " $    14.60 due in 30.0 years   "},
  };
  const auto cents = [](double amount) { return std::llround(amount * 100); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoanRun r(c.mode);
    Worksheet& ws = r.app.ws;
    ws.LoanAmount = c.loan;
    ws.InterestRate = c.rate;
    ws.TermYears = c.years;
    r.app.amort.IrregularPayment = c.irregular;
    r.app.amort.AdditionalPayment = c.additional;
    r.app.amort.ArmRates = c.arm;
    r.Go();
    const ScreenModel& summary = r.con.waits.back();
    int month = 0;
    double balance = 0, interest = 0, principal = 0, payment = 0, total = 0;
    ASSERT_EQ(std::sscanf(summary.Text(19).c_str(), "%d %lf %lf %lf %lf %lf", &month, &balance,
                          &interest, &principal, &payment, &total),
              6);

    const std::string bytes = ReportBytes(kEpsonLq2500, [&](PrinterChannel& ch) {
      PrintSchedule(ws, r.app.amort, Date{12, 22, 2026}, ch);
    });
    std::vector<test::Row> summaries;
    const std::vector<test::Row> rows = test::Rows(bytes, &summaries);
    ASSERT_FALSE(rows.empty());
    const test::Row& last = rows.back();
    EXPECT_EQ(month, last.number);
    EXPECT_EQ(cents(interest), cents(last.interest));
    EXPECT_EQ(cents(principal), cents(last.principal));
    EXPECT_EQ(cents(total), cents(last.total));
    EXPECT_EQ(cents(balance), cents(summaries.back().balance));
    if (balance == 0) {
      EXPECT_EQ(cents(payment), cents(last.interest) + cents(last.principal));
    }
    if (c.balloon) {
      EXPECT_EQ(summary.Text(12, 41, 32), c.balloon);
    }
  }
}

TEST(AmortizationRun, WithoutLoanRateAndTermOnlyTheExplanation) {
  const char* explanations[] = {" The program stops at 12, 24    ",
                                " The program calculates the     ",
                                " The program is calculating the "};
  const int modes[] = {2, 4, 5};
  for (int i = 0; i < 3; ++i) {
    LoanRun r(modes[i]);
    r.app.ws.TermYears = 0;
    r.Go();
    EXPECT_TRUE(r.con.waits.empty());
    EXPECT_EQ(r.con.Text(10, 41, 32), explanations[i]);
    EXPECT_EQ(r.con.Row(18), B(80));
  }
}

// A payment that never brings the balance down still ends with the term.
TEST(AmortizationRun, PaymentOfJustTheInterestEndsWithTheTerm) {
  LoanRun r(1);
  r.app.amort.IrregularPayment = 750;
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 6u);
  EXPECT_EQ(r.At(5, 19).substr(0, 19), "  360     100000.00");
  EXPECT_EQ(r.con.waits[5].Text(12, 41, 32), " $100000.00 due in 30.0 years   ");
}

// Figures too wide for the line are never shown cut to a smaller number.
TEST(AmortizationRun, FiguresPastTheEdgeShowStars) {
  LoanRun r(5);
  r.app.ws.LoanAmount = 1e12f;
  r.app.amort.AdditionalPayment = 100;
  r.Go();
  ASSERT_EQ(r.con.waits.size(), 1u);
  // Each figure too wide keeps its own field, as "%" and "*"; the rest of the
  // line stays in place.
  EXPECT_EQ(r.At(0, 20),
            "  360          0.00     %*******       %*******      %*******     %**********   ");
}

// The terminal shows the screen whenever a key is looked for, so the run
// looks once a clock tick, not once a month: 597 months drawn, a handful of
// looks (the run takes far less than a second).
TEST(AmortizationRun, LooksForKeysOncePerTickNotEveryMonth) {
  LoanRun r(5);
  r.app.amort.AdditionalPayment = 100;
  r.Go();
  EXPECT_GE(r.con.looks, 2);  // at the first month of each run
  EXPECT_LT(r.con.looks, 40);
}

}  // namespace
}  // namespace mv

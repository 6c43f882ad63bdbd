#include "money/loan_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "amortization/schedule_model.h"
#include "shell/failure.h"
#include "shell/picture.h"

namespace mv {
namespace {

std::string Cents(float v) {
  return FormatPicture("##########.##", {v});
}

const float kLevel = LevelPayment(100000, 9, 30);

RunLoan Loan(float payment, float extra = 0, bool adjusts = false, float years = 30) {
  RunLoan l;
  l.loan = 100000;
  l.rate = 9;
  l.years = years;
  l.payment = payment;
  l.extra = extra;
  l.adjusts = adjusts;
  return l;
}

TEST(LoanMath, LevelPaymentAndTheLoanItCarries) {
  EXPECT_EQ(Cents(LevelPayment(100000, 9, 30)), "       804.62");
  EXPECT_EQ(Cents(MonthInterest(100000, 9)), "       750.00");
  EXPECT_EQ(Cents(LoanForPayment(804.62f, 9, 30)), "     99999.67");
  EXPECT_EQ(Cents(LevelPayment(100000, 9, 4)), "      2488.50");
}

TEST(LoanMath, FiguresAFloatCannotHoldAreFailures) {
  // 1 + rate / 1200 rounds to 1: the divisor is 0.
  EXPECT_THROW(LevelPayment(100000, 1e-20f, 30), RunTimeFailure);
  EXPECT_THROW(LoanForPayment(1e38f, 9, 30), RunTimeFailure);
  EXPECT_THROW(LevelPayment(3e38f, 1e10f, 30), RunTimeFailure);
  // A term whose months a float cannot count one by one would never end.
  EXPECT_THROW(CheckTermMonths(1.5e6f), RunTimeFailure);
  EXPECT_THROW(StartRegularRun(100000, 9, 1e30f), RunTimeFailure);
  EXPECT_NO_THROW(CheckTermMonths(1e6f));
}

TEST(LoanMath, OneMonth) {
  const MonthStep s = AmortizeMonth(100000, 9, 804.62f, 100);
  EXPECT_EQ(Cents(s.interest), "       750.00");
  // 804.62 - 750 lands on a whole cent, and the cut takes one off it.
  EXPECT_EQ(Cents(s.principal), "        54.61");
  EXPECT_EQ(Cents(s.newBalance), "     99845.39");
  EXPECT_FALSE(s.last);
  const MonthStep last = AmortizeMonth(804.62f, 9, 804.62f, 100);
  EXPECT_TRUE(last.last);
  EXPECT_EQ(last.newBalance, 0);
  // The last payment's principal is what was owed, not payment less interest.
  struct Last {
    float balance;
    const char* principal;
  } lasts[] = {{376.05f, "       376.05"},    // month 237 with 100 extra
               {794.00f, "       794.00"},    // month 360 of the regular loan
               {804.62f, "       798.58"},    // owed more than the payment pays
               {-196.79f, "         0.00"}};  // overpaid the month before
  for (const Last& l : lasts) {
    SCOPED_TRACE(l.balance);
    const MonthStep s = AmortizeMonth(l.balance, 9, 804.62f, 100);
    EXPECT_TRUE(s.last);
    EXPECT_EQ(Cents(s.principal), l.principal);
  }
}

// The runs and the schedule take a figure's cents as a decimal amount holds
// them: a float a hair off a whole number of cents is that number, any other
// is cut towards 0.
TEST(LoanMath, CentsOfAFigure) {
  const struct {
    float amount;
    double cents;
  } cases[] = {
      {0.01f, 1},
      {-0.01f, -1},
      {0.005f, 0},
      {0.0199f, 1},
      {99945.38f, 9994538},
      {static_cast<float>(780.0 - 341.36f), 43864},
      {19721.639f, 1972163},
      {kLevel, 80462},
      {1e12f, 99999999590400},  // 1E12 is held as 999999995904
  };
  for (const auto& c : cases) EXPECT_EQ(CentsOf(c.amount), c.cents) << c.amount;
}

TEST(LoanMath, OneMonthOnCents) {
  const struct {
    float balance, extra;
    const char *owed, *interest, *principal, *after, *paid;
    bool last;
  } cases[] = {
      {100000, 100, "    100000.00", "       750.00", "        54.62", "     99845.38",
       "       904.62", false},
      // The last payment pays what was owed and its interest.
      {376.18f, 100, "       376.18", "         2.82", "       376.18", "         0.00",
       "       379.00", true},
      {904.62f, 100, "       904.62", "         6.78", "       904.62", "         0.00",
       "       911.40", true},
      {904.63f, 100, "       904.63", "         6.78", "       797.84", "         6.79",
       "       904.62", false},
      {904.63f, 0, "       904.63", "         6.78", "       797.84", "       106.79",
       "       804.62", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    const MonthStep s = MonthOnCents(c.balance, 9, 804.62f, c.extra);
    EXPECT_EQ(Cents(s.owed), c.owed);
    EXPECT_EQ(Cents(s.interest), c.interest);
    EXPECT_EQ(Cents(s.principal), c.principal);
    EXPECT_EQ(Cents(s.newBalance), c.after);
    EXPECT_EQ(Cents(s.paid), c.paid);
    EXPECT_EQ(s.last, c.last);
  }
}

// Both runs on the screen, month by month, against the loan in whole cents.
TEST(LoanMath, RunsCutToTheCentAsADecimalAmountDoes) {
  const auto amount = [](long long cents) {
    return static_cast<float>(static_cast<double>(cents) / 100);
  };
  for (const test::ExactCase& c : test::kExactCases) {
    SCOPED_TRACE(c.name);
    const std::vector<test::ExactMonth> months = test::ExactMonths(c);
    RunLoan l;
    l.loan = c.loan;
    l.rate = c.rate;
    l.years = c.years;
    l.payment = c.irregular > 0 ? c.irregular : LevelPayment(c.loan, c.rate, c.years);
    FirstRun run = StartFirstRun(l);
    RegularRun regular = StartRegularRun(c.loan, c.rate, c.years);
    for (std::size_t i = 0; i < months.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const test::ExactMonth& m = months[i];
      ASSERT_FALSE(run.over);
      PayMonth(run);
      AfterPayment(run);
      CloseMonth(run);
      ASSERT_EQ(run.line.interest, amount(m.interest));
      ASSERT_EQ(run.line.principal, amount(m.principal));
      ASSERT_EQ(run.line.balance, amount(m.after));
      ASSERT_EQ(run.line.totalInterest, amount(m.total));
      if (c.irregular > 0) continue;
      RegularMonth(regular);
      ASSERT_EQ(regular.line.interest, amount(m.interest));
      ASSERT_EQ(regular.line.principal, amount(m.principal));
      ASSERT_EQ(regular.line.balance, amount(m.after));
      ASSERT_EQ(regular.line.totalInterest, amount(m.total));
    }
    EXPECT_TRUE(run.over);
    EXPECT_EQ(run.endingBalance, amount(months.back().after));
  }
}

TEST(LoanMath, RunsToTheirEnds) {
  struct Case {
    const char* name;
    RunLoan loan;
    bool second;
    float lastMonth, payoutMonths;
    const char* ending;
    const char* t1;
    const char* t2;
  } cases[] = {
      {"regular", Loan(kLevel, 0, true), false, 360, 360, "         0.00", "    189659.05",
       "         0.00"},
      {"extra 100", Loan(kLevel, 100), true, 237, 237, "         0.00", "    113869.32",
       "    189659.05"},
      {"balloon 780", Loan(780), true, 360, 360, "     45068.62", "    225868.63", "    189659.05"},
      {"extra 1000, more than the last month owes", Loan(kLevel, 1000), true, 72, 72,
       "         0.00", "     29735.86", "    189659.05"},
      {"four years", Loan(LevelPayment(100000, 9, 4), 0, true, 4), false, 48, 48, "         0.00",
       "     19447.97", "         0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunTotals t = ComputeRunTotals(c.loan, c.second);
    EXPECT_EQ(t.lastMonth, c.lastMonth);
    EXPECT_EQ(t.payoutMonths, c.payoutMonths);
    EXPECT_EQ(Cents(t.endingBalance), c.ending);
    EXPECT_EQ(Cents(t.firstInterest), c.t1);
    EXPECT_EQ(Cents(t.secondInterest), c.t2);
  }
}

// The saving is the difference of the interest actually paid: the last
// payment of an early payout pays its month's interest too, and the totals
// are the sums of the interest shown.
TEST(LoanMath, EarlyPayoutCountsItsLastInterest) {
  for (float extra : {100.0f, 1000.0f}) {
    SCOPED_TRACE(extra);
    FirstRun run = StartFirstRun(Loan(kLevel, extra));
    long long paid = 0;
    while (!run.over) {
      PayMonth(run);
      paid += std::llround(run.line.interest * 100.0);
      AfterPayment(run);
      CloseMonth(run);
    }
    EXPECT_GT(run.line.interest, 0);
    EXPECT_EQ(run.totalInterest, run.line.totalInterest);
    EXPECT_EQ(std::llround(run.totalInterest * 100.0), paid);
  }
  EXPECT_EQ(Cents(InterestSaving(11386932, 18965905)), "     75789.73");
}

TEST(LoanMath, RateChanges) {
  // Month 12 takes the year-2 rate over the 29 years left.
  float rate = 9, years = 30, payment = 804.62f;
  const ArmRates arm = {10, 0, 12, 0};
  EXPECT_TRUE(AdjustRate(12, arm, 99316.79f, rate, years, payment));
  EXPECT_EQ(rate, 10);
  EXPECT_EQ(years, 29);
  EXPECT_EQ(payment, LevelPayment(99316.79f, 10, 29));
  // A year without a rate keeps the rate and the payment, but it is a year
  // of the term all the same; other months never change.
  const float kept = payment;
  EXPECT_FALSE(AdjustRate(24, arm, 98000, rate, years, payment));
  EXPECT_EQ(payment, kept);
  EXPECT_EQ(rate, 10);
  EXPECT_EQ(years, 28);
  EXPECT_FALSE(AdjustRate(13, arm, 98000, rate, years, payment));
  EXPECT_EQ(years, 28);
  EXPECT_TRUE(AdjustRate(36, arm, 97000, rate, years, payment));
  EXPECT_EQ(years, 27);
  EXPECT_EQ(payment, LevelPayment(97000, 12, 27));
  // No change that would leave no year of the term.
  float oneYear = 1;
  EXPECT_FALSE(AdjustRate(12, arm, 98000, rate, oneYear, payment));

  // In a run the changed payment carries on from month 13.
  RunLoan l = Loan(kLevel, 0, true);
  l.arm = {10, 0, 0, 0};
  FirstRun run = StartFirstRun(l);
  for (int m = 1; m <= 12; ++m) {
    PayMonth(run);
    EXPECT_EQ(AfterPayment(run), m == 12);
    CloseMonth(run);
  }
  EXPECT_EQ(Cents(run.payment), "       876.45");
  EXPECT_EQ(run.payment, LevelPayment(run.balance, 10, 29));
}

// Rates that change, some years left at 0: every year counts down the term,
// so the last payment of the term pays the loan off.
TEST(LoanMath, AdjustableRatesPayTheLoanOffWithinTheTerm) {
  const struct {
    ArmRates arm;
  } cases[] = {{{8.75f, 9.75f, 0, 10.5f}}, {{0, 0, 0, 10.5f}}, {{0, 9.75f, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arm[0] + c.arm[1] * 10 + c.arm[3] * 100);
    RunLoan l;
    l.loan = 125000;
    l.rate = 7.75f;
    l.years = 20;
    l.payment = LevelPayment(125000, 7.75f, 20);
    l.adjusts = true;
    l.arm = c.arm;
    const RunTotals t = ComputeRunTotals(l, false);
    EXPECT_EQ(t.endingBalance, 0);
    EXPECT_LE(t.lastMonth, 240);
    EXPECT_GE(t.lastMonth, 239);
  }
}

TEST(LoanMath, ABalanceThatNeverFallsStopsAtTheEndOfTheTerm) {
  // A payment of just the interest: the first run goes the whole term.
  const RunTotals t = ComputeRunTotals(Loan(750), true);
  EXPECT_EQ(t.lastMonth, 360);
  EXPECT_EQ(t.payoutMonths, 360);
  EXPECT_GE(t.endingBalance, 99999);
  // At 1E10 % the level payment is all interest, cut to what a float holds:
  // the regular run never brings the balance down, and stops all the same.
  RegularRun r = StartRegularRun(100000, 1e10f, 30);
  while (!r.over) RegularMonth(r);
  EXPECT_LE(r.line.month, 360);
}

}  // namespace
}  // namespace mv

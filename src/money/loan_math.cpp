#include "money/loan_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "money/formulas.h"
#include "shell/failure.h"
#include "shell/numeric.h"
#include "shell/rounding.h"

namespace mv {
namespace {

float Cut(double value) {
  return RoundDown(Store(value), 0.01f);
}

float TermMonths(float years) {
  return Store(12 * static_cast<double>(years));
}

// A figure in cents cut to whole cents towards zero; within slack of a whole
// number of cents it is that number.
double CutCents(double cents, double slack) {
  const double whole = std::round(cents);
  return std::fabs(cents - whole) <= slack ? whole : std::trunc(cents);
}

}  // namespace

double CentsOf(float amount) {
  const float size = std::fabs(amount);
  // Half the step between this float and the next one up, in cents.
  const double halfStep = 50.0 * (std::nextafter(size, INFINITY) - size);
  return CutCents(static_cast<double>(amount) * 100, halfStep);
}

float FromCents(double cents) {
  return Store(cents / 100);
}

float LoanForPayment(float payment, float ratePct, float years) {
  const float perThousand = Store(Quotient(ratePct, AnnuityDivisor(ratePct, years)) * 1000);
  return Store(Quotient(payment, perThousand) * 1000);
}

MonthStep AmortizeMonth(float balance, float ratePct, float payment, float extra) {
  MonthStep s;
  const float b = RoundDown(balance, 0.01f);
  s.owed = b;
  s.interest = RoundDown(MonthInterest(b, ratePct), 0.01f);
  s.principal = Cut(static_cast<double>(payment) - s.interest);
  s.last = !(balance > payment);
  // The last payment pays off only what is still owed.
  if (s.last && balance < s.principal) s.principal = std::max(balance, 0.0f);
  // An extra payment larger than what is left pays the loan off; it does not
  // leave a balance below 0 and a month after the payout.
  s.newBalance =
      s.last ? 0 : std::max(Store(static_cast<double>(balance) - s.principal - extra), 0.0f);
  s.paid = Store(s.last ? static_cast<double>(s.principal) + s.interest
                        : static_cast<double>(payment) + extra);
  return s;
}

MonthStep MonthOnCents(float balance, float ratePct, float payment, float extra) {
  MonthStep s;
  const double owed = CentsOf(balance);
  // The interest of whole cents at the rate, off only by the double's own
  // rounding.
  const double exact = owed * ratePct / 1200;
  const double interest = CutCents(exact, std::fabs(exact) * 4 * DBL_EPSILON);
  const double pays = CentsOf(payment), more = CentsOf(extra);
  s.last = !(owed > pays + more);
  const double principal = s.last ? std::max(owed, 0.0) : pays - interest;
  s.owed = FromCents(owed);
  s.interest = FromCents(interest);
  s.principal = FromCents(principal);
  s.newBalance = s.last ? 0 : FromCents(std::max(owed - principal - more, 0.0));
  s.paid = s.last ? FromCents(principal + interest) : Store(static_cast<double>(payment) + extra);
  return s;
}

bool AdjustRate(float month, const ArmRates& arm, float balance, float& rate, float& years,
                float& payment) {
  int year = 0;
  for (int k = 1; k <= 4; ++k)
    if (month == 12.0f * k) year = k;
  if (year == 0) return false;
  if (!(years > 1)) return false;
  // A year left at 0 keeps the rate and the payment, but it is still a year
  // of the term: the next change works out its payment over what is left.
  years = Store(static_cast<double>(years) - 1);
  const float newRate = arm[static_cast<std::size_t>(year - 1)];
  if (!(newRate > 0)) return false;
  rate = newRate;
  payment = LevelPayment(balance, rate, years);
  return true;
}

void CheckTermMonths(float years) {
  // 2^24: beyond it a float month counter stops moving.
  if (TermMonths(years) > 16777216.0f) throw RunTimeFailure("Overflow");
}

FirstRun StartFirstRun(const RunLoan& loan) {
  CheckTermMonths(loan.years);
  FirstRun run;
  run.loan = loan;
  run.balance = loan.loan;
  run.rate = loan.rate;
  run.years = loan.years;
  run.payment = loan.payment;
  return run;
}

void PayMonth(FirstRun& run) {
  const RunLoan& loan = run.loan;
  run.step = MonthOnCents(run.balance, run.rate, run.payment, loan.extra);
  const MonthStep& s = run.step;
  run.runningCents = run.interestCents + CentsOf(s.interest);
  run.line = {run.month,   s.newBalance, s.interest,
              s.principal, s.paid,       FromCents(run.runningCents)};
  if (s.last) {
    // The last payment still pays its month's interest: it counts in the
    // total, or an early payout would show that interest as saved. A balance
    // the month before overpaid below 0 owes no interest, so nothing counts.
    if (s.interest > 0) {
      run.interestCents = run.runningCents;
      run.totalInterest = run.line.totalInterest;
    }
    run.balance = 0;
    run.endingBalance = 0;
    run.endingSet = true;
    run.payoutMonths = run.month;  // this payment is one of them
    run.over = true;
  }
}

bool AfterPayment(FirstRun& run) {
  if (run.over || !run.loan.adjusts) return false;
  AdjustRate(run.month, run.loan.arm, run.step.newBalance, run.rate, run.years, run.payment);
  for (int k = 1; k <= 5; ++k)
    if (run.month == 12.0f * k) return true;
  return false;
}

void CloseMonth(FirstRun& run) {
  if (run.over) return;
  run.interestCents = run.runningCents;
  run.totalInterest = run.line.totalInterest;
  run.balance = run.step.newBalance;
  run.month = Store(static_cast<double>(run.month) + 1);
  if (run.month > TermMonths(run.loan.years)) {
    run.month = Store(static_cast<double>(run.month) - 1);
    run.endingBalance = run.balance;
    run.endingSet = true;
    run.payoutMonths = run.month;
    run.over = true;
  } else if (run.balance == 0) {
    // Paid to the cent with this month's payment.
    run.endingBalance = 0;
    run.endingSet = true;
    run.payoutMonths = Store(static_cast<double>(run.month) - 1);
    run.over = true;
  }
}

RegularRun StartRegularRun(float loan, float ratePct, float years) {
  CheckTermMonths(years);
  RegularRun run;
  run.loan = loan;
  run.rate = ratePct;
  run.years = years;
  run.payment = LevelPayment(loan, ratePct, years);
  run.balance = loan;
  return run;
}

void RegularMonth(RegularRun& run) {
  if (run.over) return;
  const MonthStep s = MonthOnCents(run.balance, run.rate, run.payment, 0);
  run.interestCents += CentsOf(s.interest);
  run.totalInterest = FromCents(run.interestCents);
  run.line = {run.month, s.newBalance, s.interest, s.principal, s.paid, run.totalInterest};
  run.balance = s.newBalance;
  run.month = Store(static_cast<double>(run.month) + 1);
  if (run.balance == run.payment || run.balance < 1 || run.month > TermMonths(run.years))
    run.over = true;
}

bool RegularRunPauses(float month, float years) {
  for (int k = 1; k <= 4; ++k)
    if (month == 12.0f * k) return true;
  return month == 60 && TermMonths(years) > 60;
}

RunTotals ComputeRunTotals(const RunLoan& loan, bool secondRun) {
  RunTotals t;
  FirstRun first = StartFirstRun(loan);
  while (!first.over) {
    PayMonth(first);
    AfterPayment(first);
    CloseMonth(first);
  }
  t.firstInterest = first.totalInterest;
  t.payoutMonths = first.payoutMonths;
  t.endingBalance = first.endingBalance;
  t.lastMonth = first.line.month;
  if (secondRun) {
    RegularRun regular = StartRegularRun(loan.loan, loan.rate, loan.years);
    while (!regular.over) RegularMonth(regular);
    t.secondInterest = regular.totalInterest;
    t.saving = InterestSaving(first.interestCents, regular.interestCents);
  }
  return t;
}

float InterestSaving(double firstCents, double secondCents) {
  return FromCents(secondCents - firstCents);
}

}  // namespace mv

#include "money/schedule.h"

#include <cmath>

#include "money/formulas.h"
#include "shell/failure.h"
#include "shell/numeric.h"

namespace mv {
namespace {

constexpr float kMostPayments = 16777216;  // 2^24, the last count a float steps down from

}  // namespace

bool HasSchedule(const Worksheet& ws) {
  return HasLoan(ws);
}

Schedule::Schedule(const Worksheet& ws, const AmortizationValues& v)
    : arm_(v.ArmRates),
      adjusts_(static_cast<int>(v.AmortizationMode) == 3),
      left_(Store(12.0 * ws.TermYears)),
      payment_(0),
      totalPayment_(0),
      rate_(ws.InterestRate),
      years_(ws.TermYears),
      balance_(ws.LoanAmount) {
  if (left_ > kMostPayments) throw RunTimeFailure("schedule: too many payments to count");
  payment_ = v.IrregularPayment > 0
                 ? v.IrregularPayment
                 : Store(static_cast<double>(ws.PrincipalInterest) + v.AdditionalPayment);
  Worksheet paying = ws;
  paying.PrincipalInterest = payment_;
  totalPayment_ = TotalMonthlyPayment(paying);
}

SchedulePayment Schedule::Pay() {
  SchedulePayment p;
  p.number = number_;
  // The last payment pays what is still owed and its month's interest,
  // and leaves nothing. The totals add the amounts as printed.
  const MonthStep s = MonthOnCents(balance_, rate_, payment_, 0);
  p.balance = s.owed;
  p.interest = s.interest;
  p.principal = s.principal;
  const double interest = CentsOf(p.interest);
  totalInterest_ += interest;
  yearInterest_ += interest;
  yearPrincipal_ += CentsOf(p.principal);
  p.totalInterest = FromCents(totalInterest_);
  ending_ = s.newBalance;
  left_ = Store(static_cast<double>(left_) - 1);
  p.last = s.last || !(left_ > 0);
  // A year's summary, and one after the last payment however far into its
  // year it falls.
  p.summary = std::fmod(number_, 12.0f) == 0 || p.last;
  p.ending = ending_;
  if (p.summary) {
    p.yearInterest = FromCents(yearInterest_);
    p.yearPrincipal = FromCents(yearPrincipal_);
    yearInterest_ = 0;
    yearPrincipal_ = 0;
  }
  return p;
}

void Schedule::Advance() {
  if (adjusts_) AdjustRate(number_, arm_, ending_, rate_, years_, payment_);
  balance_ = ending_;
  number_ = Store(static_cast<double>(number_) + 1);
}

}  // namespace mv

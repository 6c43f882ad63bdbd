#include "money/schedule.h"

#include <cmath>

#include "money/formulas.h"
#include "shell/failure.h"
#include "shell/numeric.h"
#include "shell/rounding.h"

namespace mv {
namespace {

constexpr float kMostPayments = 16777216;  // 2^24, the last count a float steps down from

// Cut to the cent, a hair below counting as the cent.
float Cut(float value) {
  return RoundDownTolerant(value, 0.01f);
}

}  // namespace

bool HasSchedule(const Worksheet& ws) {
  return ws.LoanAmount > 0 && ws.InterestRate > 0 && ws.TermYears > 0;
}

Schedule::Schedule(const Worksheet& ws, const AmortizationValues& v)
    : arm_(v.ArmRates),
      adjusts_(static_cast<int>(v.AmortizationMode) == 3),
      left_(Store(12.0 * ws.TermYears)),
      payment_(0),
      rate_(ws.InterestRate),
      years_(ws.TermYears),
      balance_(ws.LoanAmount) {
  if (left_ > kMostPayments) throw RunTimeFailure("schedule: too many payments to count");
  payment_ = v.IrregularPayment > 0
                 ? v.IrregularPayment
                 : Store(static_cast<double>(ws.PrincipalInterest) + v.AdditionalPayment);
}

SchedulePayment Schedule::Pay() {
  SchedulePayment p;
  p.number = number_;
  // The last payment pays what is still owed and its month's interest,
  // and leaves nothing.
  const bool paysOff = !(balance_ > payment_);
  p.balance = Cut(balance_);
  float interest = MonthInterest(p.balance, rate_);
  totalInterest_ = Store(static_cast<double>(totalInterest_) + interest);
  yearInterest_ = Store(static_cast<double>(yearInterest_) + interest);
  p.interest = Cut(interest);
  p.principal = paysOff ? p.balance : Cut(Store(static_cast<double>(payment_) - p.interest));
  yearPrincipal_ = Store(static_cast<double>(yearPrincipal_) + p.principal);
  p.totalInterest = totalInterest_;
  ending_ = paysOff ? 0 : Store(static_cast<double>(p.balance) - p.principal);
  left_ = Store(static_cast<double>(left_) - 1);
  p.last = paysOff || !(left_ > 0);
  // A year's summary, and one after the last payment however far into its
  // year it falls.
  p.summary = std::fmod(number_, 12.0f) == 0 || p.last;
  p.ending = ending_;
  if (p.summary) {
    p.yearInterest = yearInterest_;
    p.yearPrincipal = yearPrincipal_;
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

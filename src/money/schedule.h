// The printed amortization schedule's figures, with no printer: the monthly
// payment of the heading, each payment's line and the summary after each
// year and after the last payment, in the mode the amortization worksheet
// is in (regular, balloon, extra payment or adjustable rate).
#pragma once

#include "money/loan_math.h"
#include "state/amortization_values.h"
#include "state/record.h"

namespace mv {

// Loan, rate and term are all above 0: there is a schedule to print.
bool HasSchedule(const Worksheet& ws);

// One payment: its line, and the year's summary when one follows it.
struct SchedulePayment {
  float number = 0;
  float balance = 0;  // owed before the payment, cut to the cent
  float interest = 0;
  float principal = 0;
  float totalInterest = 0;  // from the first payment, this one's included
  bool summary = false;     // at every twelfth payment and after the last
  float ending = 0;         // owed after the payment
  float yearInterest = 0;   // the summary's 12 months (or fewer, after the last)
  float yearPrincipal = 0;
  bool last = false;  // no payment follows
};

// The schedule of the worksheet's loan, payment by payment: Pay gives the
// current payment, Advance moves on to the next (an adjustable rate changes
// there). Payments left is counted in a float, which stops counting down
// past 2^24: a term with more payments fails (RunTimeFailure) when the
// schedule is made, before anything is printed.
class Schedule {
 public:
  Schedule(const Worksheet& ws, const AmortizationValues& v);

  // The monthly payment the schedule runs on: the irregular payment, or the
  // level payment with the additional payment on top.
  float Payment() const { return payment_; }
  // The heading's total monthly payment: that payment with the record's
  // escrows and fees.
  float TotalPayment() const { return totalPayment_; }
  SchedulePayment Pay();
  void Advance();

 private:
  ArmRates arm_;
  bool adjusts_;
  float left_;
  float payment_;
  float totalPayment_;
  float rate_, years_;
  float number_ = 1;
  float balance_;
  float ending_ = 0;
  // The sums of the printed interest and principal, counted in cents.
  double totalInterest_ = 0, yearInterest_ = 0, yearPrincipal_ = 0;
};

}  // namespace mv

// The money arithmetic of the amortization worksheet and of its runs, with
// no screen: the loan a payment carries, one month's step, the rate changes of an
// adjustable-rate loan, and the two runs with their totals. The printed
// schedule uses the same figures.
#pragma once

#include <array>

#include "money/formulas.h"  // LevelPayment, MonthInterest

namespace mv {

// The loan a monthly payment carries: the level payment per $1000 is worked
// out first and stored, then payment / that * 1000.
float LoanForPayment(float payment, float ratePct, float years);

// A stored amount's whole cents, as a decimal amount is cut to the cent
// (towards zero), except that an amount that is a whole number of cents up
// to its float's own rounding (0.01 is held as 0.0099999998) is that number.
// Held in a double, which counts cents exactly up to 2^53.
double CentsOf(float amount);
// Cents as a stored amount.
float FromCents(double cents);

// One month at a balance: interest and principal cut to the cent, and the
// balance after the payment and any extra.
struct MonthStep {
  float owed = 0;  // the balance cut to the cent
  float interest = 0;
  float principal = 0;
  float newBalance = 0;
  // What the month pays: the payment and the extra, or for the last payment
  // what was owed and its interest.
  float paid = 0;
  bool last = false;
};
// The worksheet's step (the adjustable-rate preview): each cut a hair below
// the cent (RoundDown). A balance not above the payment is the last payment:
// its principal is what was owed, and it leaves 0.
MonthStep AmortizeMonth(float balance, float ratePct, float payment, float extra);
// The step of the runs on the screen and of the printed schedule, worked on
// the cents of each figure as a decimal amount would be: the interest on the
// balance's cents cut to the cent, the principal the payment's cents less
// that interest, and the balance after the payment and the extra. A balance
// not above the payment and the extra together is the last payment: its
// principal is what was owed, and it leaves 0.
MonthStep MonthOnCents(float balance, float ratePct, float payment, float extra);

// Rates in percent from the start of years 2 to 5; 0 is no change that year.
using ArmRates = std::array<float, 4>;

// At month 12, 24, 36 or 48, while more than one year of the term is left:
// one year off the term, and a year with a rate above 0 takes that rate and
// the level payment of the balance over what is left. True when the payment
// changed.
bool AdjustRate(float month, const ArmRates& arm, float balance, float& rate, float& years,
                float& payment);

// The loan a run starts from.
struct RunLoan {
  float loan = 0;     // LoanAmount
  float rate = 0;     // InterestRate
  float years = 0;    // TermYears
  float payment = 0;  // the irregular payment, or the level payment
  float extra = 0;    // AdditionalPayment, on top of every payment
  ArmRates arm{};
  bool adjusts = false;  // the rate changes apply (regular, loan balance, ARM)
};

// What a run shows for one month.
struct MonthLine {
  float month = 0;
  float balance = 0;  // after the payment
  float interest = 0;
  float principal = 0;
  float payment = 0;        // what the month pays
  float totalInterest = 0;  // this month's included
};

// The first run: the loan as entered, month by month. A caller runs
// PayMonth, then AfterPayment, then CloseMonth, for as long as the run is not
// over; a screen draws and pauses between them.
struct FirstRun {
  RunLoan loan;
  float balance = 0, rate = 0, years = 0, payment = 0;
  float month = 1;
  float totalInterest = 0;   // as shown
  double interestCents = 0;  // the same, counted in cents
  double runningCents = 0;   // with the month being paid
  float payoutMonths = 0;    // months paid when the run ended
  float endingBalance = 0;   // balance left, when the run set it
  bool endingSet = false;
  bool over = false;
  MonthLine line;
  MonthStep step;
};
FirstRun StartFirstRun(const RunLoan& loan);
// The month's payment; a last payment ends the run (the balance is paid).
void PayMonth(FirstRun& run);
// After the payment, before the month closes: the rate change of months 12
// to 48. True when the run pauses here (months 12 to 60 of a run that
// adjusts).
bool AfterPayment(FirstRun& run);
// Adds the month to the totals and moves on; the end of the term ends the
// run with its balance left. A balance of exactly 0 ends it too.
void CloseMonth(FirstRun& run);

// The second run: the regular loan at its level payment, for comparison.
struct RegularRun {
  float loan = 0, rate = 0, years = 0, payment = 0;
  float balance = 0;
  float month = 1;
  float totalInterest = 0;   // as shown
  double interestCents = 0;  // the same, counted in cents
  bool over = false;
  MonthLine line;
};
RegularRun StartRegularRun(float loan, float ratePct, float years);
// One whole month; a balance below 1 (or exactly the payment) ends the run,
// and so does the end of the term, for a payment that never brings the
// balance down.
void RegularMonth(RegularRun& run);
// Whether an adjustable-rate comparison pauses after this month (its line
// number, before it moves on).
bool RegularRunPauses(float month, float years);

struct RunTotals {
  float firstInterest = 0;   // T1
  float secondInterest = 0;  // T2 (0 without a second run)
  float saving = 0;          // InterestSaving of the two
  float payoutMonths = 0;
  float endingBalance = 0;
  float lastMonth = 0;  // number of the first run's last line
};
// Both runs to their ends, with no keys: the figures the screen run reaches
// when nothing stops it.
RunTotals ComputeRunTotals(const RunLoan& loan, bool secondRun);

// What the extra payment saves: the regular loan's interest less the
// interest the first run paid, from the two totals in cents.
float InterestSaving(double firstCents, double secondCents);

// A month count a single-precision counter can step through one by one.
// Longer terms are an overflow, or a run would never reach their end.
void CheckTermMonths(float years);

}  // namespace mv

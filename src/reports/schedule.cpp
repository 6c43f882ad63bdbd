#include "reports/schedule.h"

#include <cmath>

#include "money/formulas.h"
#include "money/loan_math.h"
#include "reports/printer.h"
#include "reports/printer_check.h"
#include "shell/date.h"
#include "shell/failure.h"
#include "shell/numeric.h"
#include "shell/picture.h"
#include "shell/rounding.h"

namespace mv {
namespace {

constexpr float kMostPayments = 16777216;  // 2^24, the last count a float steps down from

constexpr std::string_view kPaymentLine =
    "       ####       #######.###   #######.###   #######.###   #######.### ";

// Cut to the cent, a hair below counting as the cent.
float Cut(float value) {
  return RoundDownTolerant(value, 0.01f);
}

void Heading(App& app, PrinterChannel& ch, float payment) {
  const Worksheet& ws = app.ws;
  const auto line = [&](std::string_view text) {
    ch.Text(text);
    ch.LineEnd();
  };
  line("");
  line("                               AMORTIZATION SCHEDULE ");
  line("");
  line("");
  line("");
  line(std::string(34, ' ') + DateText(app.con.Today()));
  line("");
  line(FormatPicture("      FOR: \\                             \\                              ",
                     {ws.BuyerName}));
  line(FormatPicture("      PROPERTY ADDRESS: \\                              \\                ",
                     {ws.PropertyAddress}));
  line(FormatPicture("      LOAN INTEREST RATE: ###.## %       YEARS FINANCED: ##         ",
                     {ws.InterestRate, ws.TermYears}));
  line(FormatPicture("      MONTHLY PAYMENT  (principal and interest):               #####.##   ",
                     {payment}));
  line(FormatPicture("      TOTAL MONTHLY PAYMENT (Pri., Int., Ins., Tax, PMI, Fee): #####.##   ",
                     {ws.TotalMonthlyPayment}));
  line("");
  line("");
  line("      PAYMENT       BEGINNING    INTEREST      PRINCIPAL     TOTAL      ");
  line("      NUMBER        BALANCE      AMOUNT.       AMOUNT        INTEREST   ");
  line("");
}

}  // namespace

void PrintAmortizationSchedule(App& app) {
  if (!CheckPrinter(app)) return;
  const Worksheet& ws = app.ws;
  if (!(ws.LoanAmount > 0 && ws.InterestRate > 0 && ws.TermYears > 0)) return;

  // Payments left is a float: past 2^24 taking one off no longer changes it,
  // and the schedule would never end. Such a term fails before a byte is sent.
  float left = Store(12.0 * ws.TermYears);
  if (left > kMostPayments) throw RunTimeFailure("schedule: too many payments to count");

  // The schedule of the mode the amortization worksheet is in: a balloon
  // note's payment, the level payment with the extra payment on top, or
  // the rates of an adjustable-rate loan as its run changes them.
  const AmortizationValues& v = app.amort;
  float payment = v.IrregularPayment > 0
                      ? v.IrregularPayment
                      : Store(static_cast<double>(ws.PrincipalInterest) + v.AdditionalPayment);
  const bool adjusts = static_cast<int>(v.AmortizationMode) == 3;
  float rate = ws.InterestRate, years = ws.TermYears;

  PrinterChannel ch(*app.printer, app.settings.PrinterType);
  ReportRun run(app, "Amortization schedule", true);
  ch.Open();
  ch.Kind("schedule");
  ch.Send(Sequence::ReportSetUp);
  Heading(app, ch, payment);

  float number = 1;
  float balance = ws.LoanAmount;
  float totalInterest = 0, yearInterest = 0, yearPrincipal = 0;
  const auto summary = [&](float ending) {
    ch.LineEnd();
    ch.LineEnd();
    ch.Text("      PAYMENT       ENDING       12 MONTHS     12 MONTHS     TOTAL      \r\n");
    ch.Text("      NUMBER        BALANCE      INTEREST      PRINCIPAL     INTEREST   \r\n");
    ch.Number(kPaymentLine, {number, ending, yearInterest, yearPrincipal, totalInterest});
    ch.LineEnd();
    ch.LineEnd();
    ch.LineEnd();
    yearInterest = 0;
    yearPrincipal = 0;
  };
  for (;;) {
    // The last payment pays what is still owed and its month's interest,
    // and leaves nothing.
    const bool last = !(balance > payment);
    const float b = Cut(balance);
    float interest = MonthInterest(b, rate);
    totalInterest = Store(static_cast<double>(totalInterest) + interest);
    yearInterest = Store(static_cast<double>(yearInterest) + interest);
    interest = Cut(interest);
    const float principal = last ? b : Cut(Store(static_cast<double>(payment) - interest));
    yearPrincipal = Store(static_cast<double>(yearPrincipal) + principal);
    ch.Number(kPaymentLine, {number, b, interest, principal, totalInterest});
    ch.LineEnd();
    const float ending = last ? 0 : Store(static_cast<double>(b) - principal);
    left = Store(static_cast<double>(left) - 1);
    const bool over = last || !(left > 0);
    // A year's summary, and one after the last payment however far into
    // its year it falls.
    if (std::fmod(number, 12.0f) == 0 || over) summary(ending);
    if (over) break;
    if (adjusts) AdjustRate(number, v.ArmRates, ending, rate, years, payment);
    balance = ending;
    number = Store(static_cast<double>(number) + 1);
    if (run.StopAsked() || app.printer->Cancelled()) break;
    if (app.con.KeyWaiting() && app.con.PollKey() == keys::kEsc) break;
  }

  ch.Send(Sequence::PageEnd);
  ch.Close();
  run.Done();
}

}  // namespace mv

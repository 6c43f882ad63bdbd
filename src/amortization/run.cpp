#include <chrono>
#include <string>
#include <string_view>

#include "amortization/amortization.h"
#include "amortization/sheet_io.h"
#include "money/formulas.h"
#include "money/loan_math.h"
#include "shell/colours.h"
#include "shell/numeric.h"
#include "shell/picture.h"

namespace mv {
namespace {

using Lines = std::string_view[4];
constexpr Lines kBalloonExplanation = {
    " The program calculates the     ", " BALANCE DUE at the end of the  ",
    " term and it also calculates    ", " the regular payment schelule.  "};
constexpr Lines kExtraExplanation = {
    " The program is calculating the ", " INTEREST SAVINGS w/extra pmt.  ",
    " and also the interest cost for ", " the regular payment schedule.  "};
constexpr Lines kPauseExplanation = {
    " The program stops at 12, 24    ", " 36, 48 and 60 months, press    ",
    " (ENTER \x11\xC4\xC4\xD9) to continue to    ", " the next display pause.        "};

constexpr std::string_view kHeading =
    "  No.     BALANCE       INTEREST       PRINCIPAL     PAYMENT    TOTAL INTEREST  ";
// RunLine fills the six fields from left to right, so their order must stay that of kHeading.
constexpr std::string_view kRunLine =
    "  ###    #######.##     #####.##       #####.##      #####.##     ########.##";
constexpr int kBoxRoom = 32;  // the lines inside the box, from column 41
constexpr std::string_view kContinueLong = " press (ENTER \x11\xC4\xC4\xD9) to continue ";
constexpr std::string_view kContinueShort = " press (ENTER \x11\xC4\xD9) to continue  ";

void PutLines(App& app, const Lines& lines) {
  for (int i = 0; i < 4; ++i) Put(app, 10 + i, 41, lines[i]);
}

void PutRunLine(App& app, int row, const MonthLine& l) {
  PutPicture(app, row, 1, RoomFrom(1), kRunLine,
             {l.month, l.balance, l.interest, l.principal, l.payment, l.totalInterest});
}

// Looks for ESC between months. The terminal shows the screen whenever it
// is asked for a key, so it is asked at most once a clock tick: a run
// without pauses is drawn once, when it ends, not line by line. Every other
// key waiting is dropped, as a look each month would have done, so keys
// typed ahead do not end the next pauses.
struct EscWatch {
  // Starts at the clock's epoch, so the first look of a run is not held back.
  std::chrono::steady_clock::time_point next{};
};

bool EscPressed(App& app, EscWatch& watch) {
  const auto now = std::chrono::steady_clock::now();
  if (now < watch.next) return false;
  watch.next = now + std::chrono::microseconds(54945);  // 1/18.2 second
  // Reading stops at ESC; characters queued behind it stay for the next read.
  while (SheetCharWaiting(app))
    if (ReadSheetChar(app) == '\x1b') return true;
  return false;
}

void PauseRun(App& app) {
  app.con.Beep(1200, 2);
  // The character is thrown away, so ESC pressed at a pause merely continues the run.
  ReadSheetChar(app);
}

void HideCursorAtPrompt(App& app) {
  app.scr().ShowCursor(false);
  app.scr().Locate(23, 65);
}

}  // namespace

void RunAmortization(App& app) {
  Worksheet& ws = app.ws;
  AmortizationValues& v = app.amort;
  const int mode = static_cast<int>(v.AmortizationMode);
  SelectPair(app, Pair::Normal);
  PutLines(app, mode == 4   ? kBalloonExplanation
                : mode == 5 ? kExtraExplanation
                            : kPauseExplanation);
  if (!HasLoan(ws)) return;

  Put(app, 23, 1, Blanks(78));
  Put(app, 18, 1, kHeading);
  Put(app, 25, 1, Blanks(80));

  RunLoan loan;
  loan.loan = ws.LoanAmount;
  loan.rate = ws.InterestRate;
  loan.years = ws.TermYears;
  loan.payment = v.IrregularPayment > 0
                     ? v.IrregularPayment
                     : LevelPayment(ws.LoanAmount, ws.InterestRate, ws.TermYears);
  loan.extra = v.AdditionalPayment;
  // The rates change only under the adjustable-rate title: rates an entry
  // left behind when the title went back to the regular loan are not run,
  // as the printed schedule does not print them.
  if (mode == 3) loan.arm = v.ArmRates;
  loan.adjusts = mode <= 3;
  ws.PrincipalInterest = loan.payment;

  // The loan as entered.
  FirstRun run = StartFirstRun(loan);
  EscWatch first;
  bool stopped = false;  // by ESC, in either run
  for (;;) {
    PayMonth(run);
    PutRunLine(app, 19, run.line);
    if (run.over) break;
    if (EscPressed(app, first)) {
      stopped = true;
      break;
    }
    if (AfterPayment(run)) {
      ws.PrincipalInterest = run.payment;
      PauseRun(app);
    }
    HideCursorAtPrompt(app);
    CloseMonth(run);
    if (run.over) {
      PutRunLine(app, 19, run.line);
      break;
    }
    if (EscPressed(app, first)) {
      stopped = true;
      break;
    }
  }
  PutRunLine(app, 19, run.line);
  if (run.endingSet) v.EndingBalance = run.endingBalance;
  float payoutMonths = run.payoutMonths;

  // The regular loan, for comparison.
  float saving = 0;
  if (mode >= 3) {
    RegularRun regular = StartRegularRun(ws.LoanAmount, ws.InterestRate, ws.TermYears);
    ws.PrincipalInterest = regular.payment;
    EscWatch second;
    while (!regular.over) {
      RegularMonth(regular);
      PutRunLine(app, 20, regular.line);
      if (mode == 3 && RegularRunPauses(regular.line.month, ws.TermYears)) PauseRun(app);
      HideCursorAtPrompt(app);
      if (!regular.over && EscPressed(app, second)) {
        stopped = true;
        break;
      }
    }
    saving = InterestSaving(run.interestCents, regular.interestCents);
  }

  // ESC only stops the lines: a balloon or a saving worked out from half a
  // run would be a wrong answer, so the summary takes the whole runs' figures.
  if (stopped && (v.IrregularPayment > 0 || v.AdditionalPayment > 0)) {
    const RunTotals whole = ComputeRunTotals(loan, mode >= 3);
    saving = whole.saving;
    payoutMonths = whole.payoutMonths;
    v.EndingBalance = whole.endingBalance;
  }

  ws.PrincipalInterest = LevelPayment(ws.LoanAmount, ws.InterestRate, ws.TermYears);
  SelectPair(app, Pair::Normal);
  if (v.IrregularPayment > 0) {
    const float years = Store(static_cast<double>(payoutMonths) / 12);
    Put(app, 10, 41, " A reduced payment will result  ");
    Put(app, 11, 41, " in a baloon payment of         ");
    PutPicture(app, 12, 41, kBoxRoom, " $######.## due in ##.# years   ", {v.EndingBalance, years});
    Put(app, 13, 41, Blanks(31));
    Put(app, 15, 41, kContinueLong);
  } else if (v.AdditionalPayment > 0) {
    const int whole = static_cast<int>(payoutMonths / 12);
    const float months = Store(static_cast<double>(payoutMonths) - 12.0 * whole);
    Put(app, 10, 41, " The extra payment will save    ");
    PutPicture(app, 11, 41, kBoxRoom, " you $######.##, and the loan   ", {saving});
    PutPicture(app, 12, 41, kBoxRoom, " will pay out in ## years ## mo.",
               {static_cast<float>(whole), months});
    Put(app, 13, 41, Blanks(31));
    Put(app, 15, 41, kContinueLong);
  } else {
    for (int row = 10; row <= 12; ++row) Put(app, row, 41, Blanks(31));
    Put(app, 13, 41, Blanks(32));
    Put(app, 15, 41, kContinueShort);
  }
  PauseRun(app);
  Put(app, 15, 41, Blanks(32));
  Put(app, 17, 1, Blanks(79));
  Put(app, 18, 1, Blanks(79));
  for (int row = 19; row <= 23; ++row) Put(app, row, 1, Blanks(78));
}

}  // namespace mv

/*
 * Runs the full-screen amortization sheet: a loop draws the menu, waits for one accepted key and
 * hands it to the entry or menu routine behind it. The routines share app.amort, which holds the
 * typed amounts, the yearly rates and the calculation mode, and app.ws, which holds the loan and
 * its payment. A typed amount is stored, used to choose the mode, passed to a refiguring call, and
 * only then are the figures drawn again from the two records. The mode and its title must change
 * together, since the month-by-month run takes its course from the mode.
 */
#include "amortization/amortization.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "amortization/sheet_io.h"
#include "calculator/calculator.h"
#include "money/figures.h"
#include "reports/schedule.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/number.h"
#include "shell/numeric.h"
#include "shell/picture.h"
#include "worksheet/prompts.h"

namespace mv {
namespace {

// Indexed by mode less one, so mode 4 takes the fourth title. Each is 32 cells wide and so covers
// whatever title or prompt stood on row 15 before it.
constexpr std::string_view kTitles[] = {
    "    REGULAR LOAN CALCULATIONS   ", "    LOAN BALANCE CALCULATIONS   ",
    "    ADJUSTABLE RATE MORTGAGE    ", "    BALLOON NOTE CALCULATIONS   ",
    "     EXTRA MONTHLY PAYMENT      ",
};
// Kept as a float in AmortizationMode. RunAmortization compares these as plain numbers, for
// instance running the regular loan alongside from 3 up, so renumbering them changes the run as
// well as the titles.
enum Mode { kRegular = 1, kLoanBalance = 2, kAdjustable = 3, kBalloon = 4, kExtra = 5 };

constexpr std::string_view kHelpBox[] = {
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
    "\xB3 Press the No. (inside the \x11 \x10) \xB3",
    "\xB3 to change a previous entry or  \xB3",
    "\xB3 Press the Letter (inside the   \xB3",
    "\xB3 \x11 \x10) to make a Menu choice.    \xB3",
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
};

using Lines = std::string_view[4];
constexpr Lines kBalloonHint = {
    " If Payment is Smaller than the ", " Regular Payment the loan will  ",
    " have a Balance Due at end of   ", " Term. (Balloon Note)           "};
constexpr Lines kRefusal = {" PAYMENT MUST be more than      ", " INTEREST DUE each month.       ",
                            " press (ENTER \x11\xC4\xD9) to continue  ",
                            " and Enter New Payment Amount.  "};
constexpr Lines kAvailableHint = {
    " With this Entry you will       ", " Calculate a New Loan Balance.  ",
    " Enter the New Payment Amount   ", " and press (ENTER \x11\xC4\xD9).         "};
constexpr Lines kArmRatePictures = {
    "2nd year Int. Rate      ###.##  ", "3rd year Int. Rate      ###.##  ",
    "4th year Int. Rate      ###.##  ", "5th year Int. Rate      ###.##  "};
constexpr Lines kArmPaymentPictures = {
    "2nd year Payment        #####.##", "3rd year Payment        #####.##",
    "4th year Payment        #####.##", "5th year Payment        #####.##"};

constexpr std::string_view kArmKeyHelp =
    " Press ENTER \x11\xC4\xC4\xD9 to select entry item or Press DOWN \x19 or ESC to SKIP ";
constexpr std::string_view kContinue = " press (ENTER \x11\xC4\xD9) to continue  ";
constexpr std::string_view kMoney = "$######.##";
constexpr std::string_view kPayment = "$####.##";
constexpr std::string_view kLeftMoney = "$#######.##";
// The figures on the left stop before the box at column 40; the box's lines
// hold 32 cells from column 41.
constexpr int kLeftRoom25 = 15, kLeftRoom28 = 12, kBoxRoom = 32;

void PutLines(App& app, const Lines& lines) {
  for (int i = 0; i < 4; ++i) Put(app, 10 + i, 41, lines[i]);
}

// Stores the mode and draws its title in one step, so the two agree. The mode must be 1 to 5, or
// the index leaves the title table.
void SetMode(App& app, int mode) {
  app.amort.AmortizationMode = static_cast<float>(mode);
  Put(app, 15, 41, kTitles[mode - 1]);
}

void ShowAmounts(App& app) {
  const AmortizationValues& v = app.amort;
  PutPicture(app, 5, 62, RoomFrom(62), kMoney, {v.AdditionalPayment});
  PutPicture(app, 6, 62, RoomFrom(62), kMoney, {v.IrregularPayment});
  PutPicture(app, 7, 62, RoomFrom(62), kMoney, {v.AvailablePayment});
}

void ShowPayment(App& app) {
  PutPicture(app, 11, 28, kLeftRoom28, kPayment, {app.ws.PrincipalInterest});
}

void ShowParts(App& app) {
  PutPicture(app, 13, 28, kLeftRoom28, kPayment, {app.ws.PaymentInterest});
  PutPicture(app, 15, 28, kLeftRoom28, kPayment, {app.ws.PaymentPrincipal});
}

void ShowLoan(App& app) {
  PutPicture(app, 5, 25, kLeftRoom25, kLeftMoney, {app.ws.LoanAmount});
}

// An amount typed as a plain line at (row, 64) on an 8-blank bar in the
// status pair. The typing is blanked again before the value is shown.
float ReadAmountLine(App& app, int row) {
  ScreenModel& scr = app.scr();
  Put(app, row, 64, Blanks(8), Pair::Status);
  scr.Locate(row, 64);
  scr.ShowCursor(true);
  const std::string typed = app.con.ReadLine();
  scr.ShowCursor(false);
  SelectPair(app, Pair::Normal);
  // Typing may run past the bar, so as many cells are blanked as were typed, stopping at the right
  // edge. The callers then draw ten cells from column 62, which covers the eight-cell bar as well.
  Put(app, row, 64, Blanks(std::min(static_cast<int>(typed.size()), kCols - 64 + 1)));
  return Store(ParseNumber(FilterChars(typed, kAmountChars)));
}

void ClearRates(AmortizationValues& v) {
  v.ArmRates = {};
}

void Beep(App& app) {
  app.con.Beep(1200, 2);
}

// Item 1.
void EnterAdditionalPayment(App& app) {
  AmortizationValues& v = app.amort;
  v.AdditionalPayment = 0;
  v.AdditionalPayment = ReadAmountLine(app, 5);
  PutPicture(app, 5, 62, RoomFrom(62), kMoney, {v.AdditionalPayment});
  // A positive amount takes over the sheet: the other payments and the rates are zeroed, so that
  // the run does not mix two kinds of entry.
  if (v.AdditionalPayment > 0) {
    SetMode(app, kExtra);
    v.IrregularPayment = 0;
    v.AvailablePayment = 0;
    ClearRates(v);
  } else {
    SetMode(app, kRegular);
  }
}

// Item 2: a payment between the first month's interest and the regular
// payment is a balloon note, one above the regular payment pays the rest
// as an extra payment, one below the interest is refused.
void EnterIrregularPayment(App& app) {
  AmortizationValues& v = app.amort;
  const Worksheet& ws = app.ws;
  v.IrregularPayment = 0;
  SelectPair(app, Pair::Status);
  PutLines(app, kBalloonHint);
  Beep(app);
  v.IrregularPayment = ReadAmountLine(app, 6);
  // The comparison uses the figures now on the sheet. A run ends by putting PrincipalInterest back
  // to the level payment, so after a balloon run the next entry is still held against the regular
  // payment.
  const float interest = ws.PaymentInterest, regular = ws.PrincipalInterest;
  // For 100,000 at 9% over 30 years the first month's interest is 750.00 and the regular payment
  // 804.62. An entry of 780 is a balloon, 900 becomes an extra payment of 95.38, and 700 is
  // refused.
  if (v.IrregularPayment > interest && v.IrregularPayment < regular) {
    SetMode(app, kBalloon);
    v.AdditionalPayment = 0;
    v.AvailablePayment = 0;
    ClearRates(v);
  } else if (v.IrregularPayment > regular) {
    SetMode(app, kExtra);
    v.AdditionalPayment = Store(static_cast<double>(v.IrregularPayment) - regular);
    // Must be zero here: the run takes a positive IrregularPayment as the base payment and adds
    // AdditionalPayment to it, so the excess would be counted twice and the summary would speak of
    // a balloon.
    v.IrregularPayment = 0;
  } else if (v.IrregularPayment < interest) {
    // With both amounts at zero the menu loop does not start a run after a refusal.
    v.AdditionalPayment = 0;
    v.IrregularPayment = 0;
    SelectPair(app, Pair::Status);
    PutLines(app, kRefusal);
    Beep(app);
    SelectPair(app, Pair::Normal);
    // The key's value is not looked at, so ENTER is not the only one that goes on. The wait keeps
    // the refusal on the screen until it has been read.
    ReadSheetChar(app);
    SetMode(app, kRegular);
  }
  PutPicture(app, 6, 62, RoomFrom(62), kMoney, {v.IrregularPayment});
}

// After items 1 and 2: the payment the entries leave, and its parts.
void RecomputePayment(App& app) {
  if (RefigureSheetPayment(app.ws, app.amort)) ShowPayment(app);
  ShowParts(app);
  // All three amounts are drawn, not just the one typed, because item 2 can move its excess to the
  // line of item 1.
  ShowAmounts(app);
}

// Item 3: the loan a payment the buyer can afford carries.
void EnterAvailablePayment(App& app) {
  AmortizationValues& v = app.amort;
  v.AvailablePayment = 0;
  SelectPair(app, Pair::Status);
  PutLines(app, kAvailableHint);
  Put(app, 7, 64, Blanks(8));
  Beep(app);
  v.AvailablePayment = ReadAmountLine(app, 7);
  PutPicture(app, 7, 62, RoomFrom(62), kMoney, {v.AvailablePayment});
  if (v.AvailablePayment > 0) {
    // The available payment replaces the other entries, as in items 1 and 2, but no month-by-month
    // run follows; the result is the refigured loan on the left.
    SetMode(app, kLoanBalance);
    v.AdditionalPayment = 0;
    v.IrregularPayment = 0;
    ClearRates(v);
  } else {
    SetMode(app, kRegular);
  }
  // Done after a zero entry too, and before the drawing, since the loan, the payment and its parts
  // are all read from the worksheet again below.
  RefigureAvailableLoan(app.ws, v);
  ShowPayment(app);
  ShowLoan(app);
  ShowParts(app);
  ShowAmounts(app);
}

// k runs from 0 to 3 for years 2 to 5, so k = 2 is the 4th year on row 12.
void ShowArmRate(App& app, int k) {
  PutPicture(app, 10 + k, 41, kBoxRoom, kArmRatePictures[k], {app.amort.ArmRates[k]});
}

// The preview of the rate changes: the level payment of the loan and its
// parts, a progress mark a month of the run, the payments of years 2 to 5.
void ShowAdjustableRatePreview(App& app) {
  ScreenModel& scr = app.scr();
  scr.ShowCursor(false);
  Put(app, 22, 5, Blanks(75));
  const ArmPreview preview = PreviewAdjustableRate(app.ws, app.amort);
  // Without a month to run, the payments and marks are skipped, but the wait for a key below still
  // takes place.
  if (preview.LastMonth > 0) {
    ShowPayment(app);
    ShowParts(app);
    // The whole-number division puts two months in one column: months 2 and 3 both mark column 42,
    // and month 60 would mark column 71.
    for (int month = 2; month <= preview.LastMonth; ++month) Put(app, 15, 41 + month / 2, "\x10");
    for (int k = 0; k < 4; ++k)
      PutPicture(app, 10 + k, 41, kBoxRoom, kArmPaymentPictures[k], {preview.YearPayments[k]});
  }
  // Written from the column where the marks begin, so the prompt replaces them.
  Put(app, 15, 41, kContinue);
  ReadSheetChar(app);
  Put(app, 15, 41, Blanks(32));
}

// Item 4: the rates of years 2 to 5, one row at a time; ENTER opens a row,
// any other key passes it.
void EnterAdjustableRates(App& app) {
  AmortizationValues& v = app.amort;
  ScreenModel& scr = app.scr();
  SelectPair(app, Pair::Normal);
  scr.ShowCursor(false);
  for (int k = 0; k < 4; ++k) ShowArmRate(app, k);
  // Draws the title alone. The mode itself is settled after the four rows, when it is known
  // whether a rate above zero was left.
  Put(app, 15, 41, kTitles[kAdjustable - 1]);
  Put(app, 22, 5, kArmKeyHelp);
  Beep(app);
  for (int k = 0; k < 4; ++k) {
    const int row = 10 + k;
    scr.Locate(row, 64);
    scr.ShowCursor(true);
    // A row that is passed keeps the rate it had, so one year can be changed without typing the
    // others again. Passing skips one row, not the rest of them.
    if (ReadSheetChar(app) == '\r') {
      // ReadField is given no position of its own: its row, column and width are set in app.entry
      // first, and the typed text is taken from EditText afterwards.
      app.entry.PromptRow = row;
      app.entry.PromptCol = 64;
      app.entry.PromptWidth = 8;
      ReadField(app);
      scr.ShowCursor(false);
      v.ArmRates[k] = Store(ParseNumber(FilterChars(app.entry.EditText, kAmountChars)));
      Put(app, row, 64,
          Blanks(std::min(static_cast<int>(app.entry.EditText.size()), kCols - 64 + 1)));
      ShowArmRate(app, k);
    }
    scr.ShowCursor(false);
  }
  // One rate above zero is enough: 0, 0, 10, 0 is an adjustable loan.
  if (std::any_of(v.ArmRates.begin(), v.ArmRates.end(), [](float r) { return r > 0; })) {
    SetMode(app, kAdjustable);
    v.IrregularPayment = 0;
    v.AvailablePayment = 0;
    v.AdditionalPayment = 0;
  } else {
    SetMode(app, kRegular);
    ClearRates(v);
  }
  ShowAdjustableRatePreview(app);
}

// Waits for one of keys (upper case), taking typed letters in upper case.
char ReadChoice(App& app, std::string_view keys) {
  for (;;) {
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF, which key codes above 127 would become. Keys not in the list are dropped and the wait
    // goes on.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(ReadSheetChar(app))));
    if (c != '\0' && keys.find(c) != std::string_view::npos) return c;
  }
}

// The amortize menu's schedule goes to the program's printer.
PrintDesk DeskOf(App& app) {
  return PrintDeskOf(app);
}

// A: print, run or look at the schedule. The bar has no room for the look
// before printing: its key shows on the row above while the menu waits.
void AmortizeMenu(App& app) {
  SelectPair(app, Pair::Normal);
  Put(app, 25, 2, "  ");
  WriteMenuKey(app, "P", " Print Amortization schedule  ");
  WriteMenuKey(app, "V", " View Amortization schedule ");
  WriteMenuKey(app, "Q", " Quit    ");
  // WriteMenuKey takes no row or column, so the place is set first; otherwise this key would
  // follow the others along row 25.
  app.scr().Locate(24, 4);
  WriteMenuKey(app, "L", " Look at the printed schedule before printing");
  app.scr().ShowCursor(false);
  app.scr().Locate(25, 77);
  const char c = ReadChoice(app, "PVQL");
  Put(app, 24, 1, Blanks(kCols));
  if (c == 'P') PrintAmortizationSchedule(DeskOf(app), app.ws, app.amort);
  if (c == 'V') RunAmortization(app);
  if (c == 'L') LookAtAmortizationSchedule(DeskOf(app), app.ws, app.amort);
}

void DrawMenu(App& app) {
  SelectPair(app, Pair::Normal);
  Put(app, 25, 1, Blanks(12));
  WriteMenuKey(app, "/", " Calculator   ");
  WriteMenuKey(app, "A", " Amortize    ");
  WriteMenuKey(app, "#", " Change    ");
  WriteMenuKey(app, "Q", " Quit        ");
  // Rows 9 to 14, so the box also wipes out the hints, refusals, rates and run summaries that were
  // written on rows 10 to 13.
  for (int i = 0; i < 6; ++i) Put(app, 9 + i, 40, kHelpBox[i]);
}

void DrawSheet(App& app) {
  const Worksheet& ws = app.ws;
  ScreenModel& scr = app.scr();
  SelectPair(app, Pair::Normal);
  scr.Clear();
  scr.ShowCursor(false);
  Put(app, 2, 27, " AMORTIZATION WORKSHEET");
  Put(app, 3, 29, "  DATE");
  const Date d = app.con.Today();
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", d.month, d.day, d.year);
  Put(app, 3, 37, date);
  Put(app, 5, 5, "LOAN BALANCE...");
  ShowLoan(app);
  // The literal is split because a hex escape takes every hex digit after it: joined up, the item
  // number would become part of the character code. The next three labels are split for the same
  // reason.
  Put(app, 5, 40,
      "\x11"
      "1\x10 ADDITIONAL PAYMENT");
  Put(app, 6, 40,
      "\x11"
      "2\x10 IRREGULAR PAYMENT");
  Put(app, 7, 40,
      "\x11"
      "3\x10 AVALIABLE PAYMENT");
  Put(app, 8, 40,
      "\x11"
      "4\x10 ADJUSTABLE RATE MORTGAGE");
  Put(app, 7, 5, "INTEREST RATE..");
  PutPicture(app, 7, 25, kLeftRoom25, kLeftMoney, {ws.InterestRate});
  ShowAmounts(app);
  Put(app, 15, 41, kTitles[static_cast<int>(app.amort.AmortizationMode) - 1]);
  Put(app, 9, 5, "YEARS FINANCED.");
  PutPicture(app, 9, 25, kLeftRoom25, kLeftMoney, {ws.TermYears});
  Put(app, 11, 5, "MONTHLY PAYMENT..");
  ShowPayment(app);
  Put(app, 13, 5, "INTEREST PORTION.");
  Put(app, 15, 5, "PRINCIPAL PORTION");
  ShowParts(app);
}

}  // namespace

void ShowAmortizationWorksheet(App& app) {
  // Its working values and calculation mode start afresh on the record's
  // loan as it stands.
  app.amort = AmortizationValues{};
  DrawSheet(app);
  // A reference, so what the entry routines store in app.amort is seen in the tests below without
  // being fetched again.
  AmortizationValues& v = app.amort;
  for (;;) {
    // Each answer is a step of its own, in the recovery file before the
    // next key is read.
    BeginEditStep(app);
    SelectPair(app, Pair::Normal);
    // Drawn on every pass because the run and the rate preview use this row for their prompt and
    // leave it blank.
    Put(app, 15, 41, kTitles[static_cast<int>(v.AmortizationMode) - 1]);
    DrawMenu(app);
    app.scr().ShowCursor(false);
    app.scr().Locate(25, 78);
    switch (ReadChoice(app, "123456789A/PVQ")) {
      case '1':
        EnterAdditionalPayment(app);
        RecomputePayment(app);
        // The run waits for keys and changes the worksheet's payment, so the entry is made a step
        // of its own before it starts.
        BeginEditStep(app);
        if (v.AdditionalPayment > 0) RunAmortization(app);
        break;
      case '2':
        EnterIrregularPayment(app);
        RecomputePayment(app);
        BeginEditStep(app);
        // Both are tested because a payment above the regular one has been turned into an
        // additional payment, with IrregularPayment back at zero.
        if (v.IrregularPayment > 0 || v.AdditionalPayment > 0) RunAmortization(app);
        break;
      case '3':
        EnterAvailablePayment(app);
        break;
      case '4':
        // Payment entries are dropped before the rates are asked for, so they are gone even if no
        // rate is then typed.
        if (v.IrregularPayment > 0 || v.AdditionalPayment > 0 || v.AvailablePayment > 0) {
          v.IrregularPayment = 0;
          v.AdditionalPayment = 0;
          v.AvailablePayment = 0;
          ShowAmounts(app);
        }
        EnterAdjustableRates(app);
        break;
      case 'A':
        AmortizeMenu(app);
        break;
      case '/':
        ShowCalculator(app);
        Put(app, 22, 5, Blanks(30));
        Put(app, 23, 20, Blanks(40));
        break;
      case 'Q':
        SelectPair(app, Pair::Normal);
        app.scr().Clear();
        return;
      default:  // 5 to 9, P and V
        break;
    }
  }
}

}  // namespace mv

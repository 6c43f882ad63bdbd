#include "app/edit_loop.h"

#include <string>
#include <string_view>
#include <utility>

#include "amortization/amortization.h"
#include "calculator/calculator.h"
#include "compare/compare_screen.h"
#include "costs/cost_screens.h"
#include "fha/allowable_costs.h"
#include "fha/screen.h"
#include "files/file_menu.h"
#include "money/calculations.h"
#include "money/fha_calculation.h"
#include "money/figures.h"
#include "reports/estimates.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/number.h"
#include "shell/picture.h"
#include "storage/user_files.h"
#include "worksheet/autosave.h"
#include "worksheet/prompts.h"
#include "worksheet/screen.h"

namespace mv {

namespace {

constexpr std::string_view kEnterChoice =
    "                          Enter Choice and Press ENTER                          ";
constexpr std::string_view kNewHint =
    "            \x11N\x10NEW = FILL OUT ALL THE ENTRY BLANKS IN A NEW WORKSHEET           ";

// The record's worked-out items again, and the values drawn from them.
void Refresh(App& app) {
  RecalculateWorksheet(app.ws, app.fha, app.settings);
  ShowWorksheetValues(app);
}

void Redraw(App& app) {
  DrawWorksheetLabels(app);
  Refresh(app);
}

void BlankKeyHelp(Ui ui) {
  Put(ui, 25, 1, Blanks(kCols), Pair::Normal);
}

// The FHA screen over the worksheet, then the screen cleared for it again.
void VisitFhaScreen(App& app) {
  ShowFhaAcquisitionScreen(app);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
}

// Item 4, then the mortgage insurance figure its type asks for.
void EnterLoanTypeItem(App& app) {
  EnterLoanType(app);
  const std::string type = Upper(app.ws.LoanType);
  if (type == "1" || type == "3")
    EnterMortgageInsPct(app);
  else if (type == "2")
    EnterFinancedFeePct(app, true);
}

// Item 5: a new price changes the FHA figures, which have their own screen.
void EnterSalesPriceItem(App& app) {
  EnterSalesPrice(app);
  if (IsFhaLoan(app.ws)) {
    VisitFhaScreen(app);
    DrawWorksheetLabels(app);
  }
}

void OpenFhaScreen(App& app) {
  SetLoanMarks(app.ws, "", "X", "");
  app.ws.LoanType = std::string("2");
  VisitFhaScreen(app);
}

void Calculate(App& app) {
  RunCalculator(app);
  Put(app, 22, 5, Blanks(35), Pair::Normal);
}

// What the loop does to the worksheet after a choice or a step of the walk.
enum class Then {
  Nothing,
  Refresh,     // the values again, recalculated
  Redraw,      // labels and values: the choice drew over the worksheet
  Payment,     // the payment worked out, nothing drawn
  LoanMarks,   // the loan marks set from the loan type
  FhaFigures,  // the FHA calculation, then the values again
};

// Each prompt and cost screen of the walk is a step of its own, so that a
// failure keeps the answers before it; an answer the calculations reject
// fails its own step.
struct WalkScope {
  explicit WalkScope(App& a) : app(a) { app.WalkSteps = true; }
  ~WalkScope() { app.WalkSteps = false; }
  App& app;
};

enum class When { Always, Fha, NotFha };

// One step of the new-worksheet walk: the steps run in table order, each
// for the loan type as it stands when its turn comes.
struct WalkStep {
  void (*action)(App&) = nullptr;  // none: only what follows
  Then then = Then::Nothing;
  When when = When::Always;
  bool blankKeyHelp = false;  // row 25 blanked before the step begins
  bool sameStep = false;      // part of the step before, not one of its own
};

void EnterFhaFeeAndScreen(App& app) {
  EnterFinancedFeePct(app, false);
  VisitFhaScreen(app);
}

// The entries in worksheet order. The loan amount, and for FHA the down
// payment, are computed and not asked.
// clang-format off
constexpr WalkStep kWalk[] = {
    {EnterBuyerName},
    {EnterSellerName},
    {EnterPropertyAddress},
    {EnterNewLoanType},
    {EnterSalesPrice},
    {.then = Then::FhaFigures, .when = When::Fha, .sameStep = true},
    {EnterDownPayment, Then::Refresh, When::NotFha},
    {EnterInterestRate},
    {EnterTerm},
    {EnterNewFeeFinanced, Then::LoanMarks},
    {EnterFhaFeeAndScreen, Then::Redraw, When::Fha},
    {EnterBrokeragePct},
    {.action = ShowLegalPreparation, .then = Then::Redraw, .blankKeyHelp = true},
    {EnterSurvey},
    {EnterPointsPct},
    {EnterOriginationPct},
    {.action = ShowMortgageBalance, .then = Then::Redraw, .blankKeyHelp = true},
    {EnterMipEscrow},
    {.action = ShowInspectionFees, .then = Then::Redraw, .blankKeyHelp = true},
    {ShowTaxes, Then::Redraw},
    {EnterTitleInsurance},
    {.action = ShowInsuranceEscrow, .then = Then::Redraw, .blankKeyHelp = true},
    {EnterTransferFee, Then::Payment},
    {.action = ShowOtherEscrow, .then = Then::Redraw, .blankKeyHelp = true},
    {EnterOther1},
    {EnterOther2},
    {EnterCreditReport},
    {.action = ShowRecordingFees, .then = Then::Redraw, .blankKeyHelp = true},
    {EnterMortgageInsPct, Then::Refresh},
    {EnterAppraisal},
    {EnterWarranty},
    {ShowBuyersCredits, Then::Redraw},
    {ShowSellersCredits, Then::Redraw},
    {ShowMonthlyAssessments, Then::Redraw},
    {.then = Then::FhaFigures, .when = When::Fha},
};
// clang-format on

void FollowWalkStep(App& app, Then then) {
  switch (then) {
    case Then::Nothing:
      break;
    case Then::Refresh:
      Refresh(app);
      break;
    case Then::Redraw:
      Redraw(app);
      break;
    case Then::Payment:
      ComputePayment(app.ws);
      break;
    case Then::LoanMarks:
      MarkLoanType(app.ws);
      break;
    case Then::FhaFigures:
      RunFhaCalculation(app.ws, app.fha, app.settings);
      Refresh(app);
      break;
  }
}

// N: clears the worksheet and asks every entry in worksheet order (kWalk).
void FillNewWorksheet(App& app) {
  if (!SaveFirst(app)) return;
  const WalkScope walk(app);
  ClearWorksheet(app.ws);
  app.versions = {};
  // Every answer of the walk is a change to the cleared worksheet.
  app.mark.kept = app.ws;
  app.mark.keptVersions = app.versions;
  app.mark.pending = app.mark.recovered = false;
  ForgetFile(app.mark);
  // The file is let go now: the walk may take a while.
  LetGoSheetLock(app);
  Redraw(app);
  ShowResults(app, {ComputeResults(app.ws)});
  ShowPaymentLine(app);
  BlankKeyHelp(app);
  Put(app, 23, 25, Blanks(30));

  for (const WalkStep& step : kWalk) {
    const bool fha = IsFhaLoan(app.ws);
    if ((step.when == When::Fha && !fha) || (step.when == When::NotFha && fha)) continue;
    if (step.blankKeyHelp) BlankKeyHelp(app);
    if (!step.sameStep) BeginPromptStep(app);
    if (step.action) step.action(app);
    FollowWalkStep(app, step.then);
  }
}

struct Choice {
  std::string_view text;  // compared exactly
  void (*action)(App&);
  Then then;
};

// P and V: the reports of the record onto the program's printer.
PrintDesk DeskOf(App& app) {
  return PrintDeskOf(app);
}
void PrintChoice(App& app) {
  PrintEstimates(DeskOf(app), app.ws, app.fha);
}
void ViewChoice(App& app) {
  ViewEstimates(DeskOf(app), app.ws, app.fha);
}

constexpr Choice kChoices[] = {
    {"1", EnterBuyerName, Then::Nothing},
    {"2", EnterSellerName, Then::Nothing},
    {"3", EnterPropertyAddress, Then::Nothing},
    {"4", EnterLoanTypeItem, Then::Refresh},
    {"5", EnterSalesPriceItem, Then::Refresh},
    {"6", EnterDownPayment, Then::Refresh},
    {"7", EnterLoanAmount, Then::Nothing},
    {"8", EnterRateAndTerm, Then::Refresh},
    {"9", EnterFeeFinanced, Then::Refresh},
    {"10", EnterBrokeragePct, Then::Refresh},
    {"11", ShowLegalPreparation, Then::Redraw},
    {"12", EnterSurvey, Then::Refresh},
    {"13", EnterPointsPct, Then::Refresh},
    {"14", EnterOriginationPct, Then::Refresh},
    {"15", ShowMortgageBalance, Then::Redraw},
    {"16", EnterMipEscrow, Then::Refresh},
    {"17", ShowInspectionFees, Then::Redraw},
    {"18", ShowTaxes, Then::Redraw},
    {"19", EnterTitleInsurance, Then::Refresh},
    {"20", ShowInsuranceEscrow, Then::Redraw},
    {"21", EnterTransferFee, Then::Refresh},
    {"22", ShowOtherEscrow, Then::Redraw},
    {"23", EnterOther1, Then::Refresh},
    {"24", EnterOther2, Then::Refresh},
    {"25", EnterCreditReport, Then::Refresh},
    {"26", ShowRecordingFees, Then::Redraw},
    {"27", EnterMortgageInsPct, Then::Refresh},
    {"28", EnterAppraisal, Then::Refresh},
    {"29", EnterWarranty, Then::Refresh},
    {"30", ShowBuyersCredits, Then::Redraw},
    {"31", ShowSellersCredits, Then::Redraw},
    {"32", ShowMonthlyAssessments, Then::Redraw},
    {"A", RunAmortizationWorksheet, Then::Redraw},
    {"a", RunAmortizationWorksheet, Then::Redraw},
    {"F", FileMenu, Then::Redraw},
    {"f", FileMenu, Then::Redraw},
    {"P", PrintChoice, Then::Nothing},
    {"p", PrintChoice, Then::Nothing},
    {"V", ViewChoice, Then::Nothing},
    {"v", ViewChoice, Then::Nothing},
    {"S", RunComparison, Then::Redraw},
    {"s", RunComparison, Then::Redraw},
    {"FHA", OpenFhaScreen, Then::Redraw},
    {"fha", OpenFhaScreen, Then::Redraw},
    {"/", Calculate, Then::Nothing},
    {"N", FillNewWorksheet, Then::Nothing},
    {"n", FillNewWorksheet, Then::Nothing},
};

void WriteMenuBar(App& app) {
  SelectPair(app, Pair::Normal);
  app.scr().ShowCursor(false);
  Put(app, 25, 1, " ");
  WriteMenuKey(app, "/", "Calculator ");
  WriteMenuKey(app, "#", "Change ");
  WriteMenuKey(app, "P", "Print ");
  WriteMenuKey(app, "F", "File  ");
  WriteMenuKey(app, "A", "Amortize  ");
  WriteMenuKey(app, "FHA", "  ");
  WriteMenuKey(app, "N", "New  ");
  WriteMenuKey(app, "Q", " Quit ");
  Put(app, 23, 1, kEnterChoice);
  // The bar has no room for V and S: they show on row 24 while the choice
  // waits, unless a line of its own is there.
  if (app.scr().Text(24) == Blanks(kCols)) {
    app.scr().Locate(24, 4);
    WriteMenuKey(app, "V", " View a report before printing   ");
    WriteMenuKey(app, "S", " Side-by-side comparison");
  }
}

// The first pass tells a new user how to fill in a whole worksheet.
void ShowNewHint(Ui ui) {
  ui.scr().ShowCursor(false);
  Put(ui, 23, 1, kNewHint, Pair::Status);
  ui.con.Beep(1500, 1);
  ui.con.Pause(3);
  Put(ui, 23, 1, kEnterChoice, Pair::Normal);
}

// A pass of the loop begins with its figures worked out (the record's items
// too when a choice may have changed the entries: values), then drawn.
void ShowPass(App& app, bool values) {
  const WorksheetFigures figures = Refigure(app.ws, app.fha, app.settings, values);
  if (values) ShowWorksheetValues(app);
  ShowResults(app, figures);
  ShowPaymentLine(app);
}

std::string ReadChoice(Ui ui) {
  const std::string choice = ReadCode(ui, 23, 57);
  ui.scr().ShowCursor(false);
  Put(ui, 23, 57, Blanks(4));
  if (ui.scr().Text(24, 4, 3) == "\x11V\x10") Put(ui, 24, 1, Blanks(kCols), Pair::Normal);
  return choice;
}

}  // namespace

void ShowOpenedWorksheet(App& app) {
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  DrawWorksheetLabels(app);
  ShowPass(app, true);
  WriteMenuBar(app);
}

void RunWorksheet(App& app) {
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  DrawWorksheetLabels(app);
  // The trap enters again after a failure with the hint shown already.
  bool hintDue = !app.ResumingWorksheet;
  app.ResumingWorksheet = false;

  bool values = true;  // drawn on the first pass and after a choice that may change them
  for (;;) {
    ShowPass(app, values);
    values = false;
    if (hintDue) ShowNewHint(app);
    hintDue = false;
    WriteMenuBar(app);
    if (app.mark.pending) {
      app.mark.kept = app.ws;
      app.mark.keptVersions = app.versions;
      app.mark.pending = false;
    }
    Autosave(app);
    KeepSheetLock(app);

    const std::string choice = ReadChoice(app);
    if (choice == "Q" || choice == "q") {
      if (!SaveFirst(app)) continue;
      // Saved or let go: nothing is left to recover.
      KeepWorksheet(app.mark);
      Autosave(app);
      app.scr().Clear();
      return;
    }
    for (const Choice& c : kChoices) {
      if (c.text != choice) continue;
      BeginStep(app);
      c.action(app);
      if (c.then == Then::Redraw) DrawWorksheetLabels(app);
      values = c.then != Then::Nothing;
      break;
    }
  }
}

}  // namespace mv

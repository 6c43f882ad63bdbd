#include "app/edit_loop.h"

#include <string>
#include <string_view>
#include <utility>

#include "amortization/amortization.h"
#include "calculator/calculator.h"
#include "costs/cost_screens.h"
#include "fha/allowable_costs.h"
#include "fha/screen.h"
#include "files/file_menu.h"
#include "money/calculations.h"
#include "money/fha_calculation.h"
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
constexpr std::string_view kMipPctPrompt =
    " Enter Mortgage Ins. multiplier in % - Current entry amount is     ######.## %  ";
constexpr float kFirstPass = 5;

void Redraw(App& app) {
  DrawWorksheetLabels(app);
  ShowWorksheetValues(app);
}

void BlankKeyHelp(App& app) {
  Put(app, 25, 1, Blanks(kCols), Pair::Normal);
}

// A line typed straight into a code text at its place on the worksheet.
std::string ReadCode(App& app, int row, int col) {
  SelectPair(app, Pair::Normal);
  app.scr().Locate(row, col);
  app.scr().ShowCursor(true);
  return app.con.ReadLine();
}

// Items 4 and 9: the prompt and key help, then the answer typed straight
// over the code's place; an empty answer keeps the code.
void EnterCode(App& app, std::string_view picture, std::string& code, int row, int col) {
  PutPrompt(app, picture, {code});
  Put(app, 25, 1, kSkipKeyHelp);
  std::string answer = ReadCode(app, row, col);
  if (!answer.empty()) code = std::move(answer);
  RedrawWorksheetRow(app, row);
}

// The FHA mortgage insurance percent, typed beside item 9.
void EnterFinancedFeePct(App& app, bool keyHelp) {
  PutPrompt(app, kMipPctPrompt, {app.ws.FinancedFeePct});
  if (keyHelp) Put(app, 25, 1, kSkipKeyHelp);
  SelectPair(app, Pair::Normal);
  app.ws.FinancedFeePct = EnterAmount(app, 5, 74, 6, app.ws.FinancedFeePct);
  RedrawWorksheetRow(app, 5);
}

// Item 4.
void EnterLoanType(App& app) {
  Worksheet& ws = app.ws;
  EnterCode(app,
            "             Enter Mortgage Loan Type - Current entry is \\                    \\ ",
            ws.LoanType, 3, 59);
  app.scr().ShowCursor(false);
  Put(app, 23, 1, Blanks(kCols), Pair::Normal);
  MarkLoanType(ws);
  const std::string type = Upper(ws.LoanType);
  if (type == "1") {
    ws.FhaMinimumDownPayment = 0;
    ws.AdditionalDownPayment = 0;
    EnterMortgageInsPct(app);
  } else if (type == "2") {
    EnterFinancedFeePct(app, true);
  } else if (type == "3") {
    EnterMortgageInsPct(app);
  }
}

// Item 9.
void EnterFeeFinanced(App& app) {
  EnterCode(app,
            "         Is Mortgage Insurance Financed Yes / No, Current entry is \\      \\     ",
            app.ws.FeeFinanced, 5, 70);
  app.ws.FeeFinanced = FeeFinancedAnswer(app.ws.FeeFinanced);
}

// Item 5: a new price changes the FHA figures, which have their own screen.
void EnterSalesPriceItem(App& app) {
  EnterSalesPrice(app);
  if (IsFhaLoan(app.ws)) {
    ShowFhaAcquisitionScreen(app);
    SelectPair(app, Pair::Normal);
    app.scr().Clear();
    DrawWorksheetLabels(app);
  }
}

// Item 8.
void EnterRateAndTerm(App& app) {
  EnterInterestRate(app);
  EnterTerm(app);
  ComputePayment(app.ws);
}

void OpenFhaScreen(App& app) {
  SetLoanMarks(app.ws, "", "X", "");
  app.ws.LoanType = "2";
  ShowFhaAcquisitionScreen(app);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
}

void Calculate(App& app) {
  RunCalculator(app);
  Put(app, 22, 5, Blanks(35), Pair::Normal);
}

// Each prompt and cost screen of the walk is a step of its own, so that a
// failure keeps the answers before it; an answer the calculations reject
// fails its own step.
struct WalkScope {
  explicit WalkScope(App& a) : app(a) { app.WalkSteps = true; }
  ~WalkScope() { app.WalkSteps = false; }
  App& app;
};

void WalkStep(App& app) {
  BeginPromptStep(app);
}

// N: clears the worksheet and asks every entry in worksheet order. The loan
// amount, and for FHA the down payment, are computed and not asked.
void FillNewWorksheet(App& app) {
  if (!SaveFirst(app)) return;
  Worksheet& ws = app.ws;
  const WalkScope walk(app);
  ClearWorksheet(ws);
  // Every answer of the walk is a change to the cleared worksheet.
  app.mark.kept = ws;
  app.mark.pending = app.mark.recovered = false;
  app.mark.file.clear();
  Redraw(app);
  ShowResults(app);
  ShowPaymentLine(app);
  BlankKeyHelp(app);
  Put(app, 23, 25, Blanks(30));

  WalkStep(app);
  EnterBuyerName(app);
  WalkStep(app);
  EnterSellerName(app);
  WalkStep(app);
  EnterPropertyAddress(app);

  WalkStep(app);
  PutPrompt(app,
            "             Enter Mortgage Loan Type - Current entry is \\                     \\",
            {ws.LoanType});
  ws.LoanType = ReadCode(app, 3, 59);
  if (ws.LoanType.empty() || ParseNumber(ws.LoanType) > 3) ws.LoanType = "1";
  RedrawWorksheetRow(app, 3);

  WalkStep(app);
  EnterSalesPrice(app);
  if (IsFhaLoan(ws)) {
    RunFhaCalculation(app.ws, app.fha, app.settings);
  } else {
    WalkStep(app);
    EnterDownPayment(app);
  }
  ShowWorksheetValues(app);

  WalkStep(app);
  EnterInterestRate(app);
  WalkStep(app);
  EnterTerm(app);

  WalkStep(app);
  PutPrompt(app, " Is Mortgage Insurance Financed   -    Current entry is  &                      ",
            {ws.FeeFinanced});
  ws.FeeFinanced = FeeFinancedAnswer(ReadCode(app, 5, 70));
  RedrawWorksheetRow(app, 5);
  app.scr().ShowCursor(false);
  Put(app, 23, 20, Blanks(41));

  MarkLoanType(ws);
  if (IsFhaLoan(ws)) {
    WalkStep(app);
    EnterFinancedFeePct(app, false);
    ShowFhaAcquisitionScreen(app);
    SelectPair(app, Pair::Normal);
    app.scr().Clear();
    Redraw(app);
  }

  WalkStep(app);
  EnterBrokeragePct(app);
  BlankKeyHelp(app);
  WalkStep(app);
  ShowLegalPreparation(app);
  Redraw(app);
  WalkStep(app);
  EnterSurvey(app);
  WalkStep(app);
  EnterPointsPct(app);
  WalkStep(app);
  EnterOriginationPct(app);

  BlankKeyHelp(app);
  WalkStep(app);
  ShowMortgageBalance(app);
  Redraw(app);
  WalkStep(app);
  EnterMipEscrow(app);

  BlankKeyHelp(app);
  WalkStep(app);
  ShowInspectionFees(app);
  Redraw(app);
  WalkStep(app);
  ShowTaxes(app);
  Redraw(app);
  WalkStep(app);
  EnterTitleInsurance(app);

  BlankKeyHelp(app);
  WalkStep(app);
  ShowInsuranceEscrow(app);
  Redraw(app);
  WalkStep(app);
  EnterTransferFee(app);
  ComputePayment(ws);

  BlankKeyHelp(app);
  WalkStep(app);
  ShowOtherEscrow(app);
  Redraw(app);
  WalkStep(app);
  EnterOther1(app);
  WalkStep(app);
  EnterOther2(app);
  WalkStep(app);
  EnterCreditReport(app);

  BlankKeyHelp(app);
  WalkStep(app);
  ShowRecordingFees(app);
  Redraw(app);
  WalkStep(app);
  EnterMortgageInsPct(app);
  ShowWorksheetValues(app);
  WalkStep(app);
  EnterAppraisal(app);
  WalkStep(app);
  EnterWarranty(app);

  WalkStep(app);
  ShowBuyersCredits(app);
  Redraw(app);
  WalkStep(app);
  ShowSellersCredits(app);
  Redraw(app);
  WalkStep(app);
  ShowMonthlyAssessments(app);
  Redraw(app);

  if (IsFhaLoan(ws)) {
    WalkStep(app);
    RunFhaCalculation(app.ws, app.fha, app.settings);
    ShowWorksheetValues(app);
  }
}

// What the loop does to the worksheet after a choice.
enum class Then {
  Nothing,
  Refresh,  // the values again, recalculated
  Redraw,   // labels and values: the choice drew over the worksheet
};

struct Choice {
  std::string_view text;  // compared exactly
  void (*action)(App&);
  Then then;
};

// P and V: the reports of the record onto the program's printer.
PrintDesk DeskOf(App& app) {
  return {app, app.printer, app.settings.PrinterType};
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
    {"4", EnterLoanType, Then::Refresh},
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
}

// The first pass tells a new user how to fill in a whole worksheet.
void ShowNewHint(App& app) {
  app.scr().ShowCursor(false);
  Put(app, 23, 1, kNewHint, Pair::Status);
  app.con.Beep(1500, 1);
  app.WorksheetState = 0;
  app.con.Pause(3);
  Put(app, 23, 1, kEnterChoice, Pair::Normal);
}

// Steps 1 and 2 of a pass: the totals and the payment, worked out and shown.
void ShowTotalsAndPayment(App& app) {
  ComputeCostTotals(app.ws);
  ShowResults(app);
  ComputePayment(app.ws);
  ShowPaymentLine(app);
}

// Steps 4 and 5: the menu bar, and the payment once more.
void ShowMenuBar(App& app) {
  WriteMenuBar(app);
  ComputePayment(app.ws);
}

std::string ReadChoice(App& app) {
  const std::string choice = ReadCode(app, 23, 57);
  app.scr().ShowCursor(false);
  Put(app, 23, 57, Blanks(4));
  return choice;
}

}  // namespace

void ShowOpenedWorksheet(App& app) {
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  Redraw(app);
  ShowTotalsAndPayment(app);
  ShowMenuBar(app);
}

void RunWorksheet(App& app) {
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  Redraw(app);
  app.WorksheetState = app.ResumingWorksheet ? 0 : kFirstPass;
  app.ResumingWorksheet = false;

  for (;;) {
    ShowTotalsAndPayment(app);
    if (app.WorksheetState == kFirstPass) ShowNewHint(app);
    ShowMenuBar(app);
    if (app.mark.pending) {
      app.mark.kept = app.ws;
      app.mark.pending = false;
    }
    Autosave(app);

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
      if (c.then == Then::Refresh) ShowWorksheetValues(app);
      if (c.then == Then::Redraw) Redraw(app);
      break;
    }
  }
}

}  // namespace mv

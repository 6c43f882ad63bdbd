/*
 * Asks which of the three reports is wanted and prints it, or shows it on the screen first. Both
 * ways turn the typed line into a report with ReportOfChoice and draw it with PrintEstimateReport,
 * so view and paper come from the same code. Printing checks the printer before it asks; viewing
 * checks it only after ViewReport returns true.
 */
#include "reports/estimates.h"

#include <string>

#include "reports/estimate_sheets.h"
#include "reports/fha_printouts.h"
#include "reports/printer_check.h"
#include "reports/report_view.h"

namespace mv {
namespace {

// Row 23 while the choice is typed.
constexpr std::string_view kChoicePrompt =
    "\x11"
    "B\x10 Buyer \x11S\x10 Seller \x11W\x10 FHA Worksheet";

std::string AskWhichReport(App& app) {
  ScreenModel& scr = app.scr();
  scr.ShowCursor(false);
  scr.Locate(23, 20);
  app.con.Beep(2000, 3);
  // At one cell a byte the prompt fills columns 20 to 57, one blank short of the answer at 59.
  scr.Print(kChoicePrompt);
  scr.Locate(23, 59);
  scr.ShowCursor(true);
  const std::string choice = app.con.ReadLine();
  scr.ShowCursor(false);
  return choice;
}

}  // namespace

std::optional<EstimateReport> ReportOfChoice(std::string_view typed) {
  if (typed == "S" || typed == "s") return EstimateReport::Seller;
  if (typed == "B" || typed == "b") return EstimateReport::Buyer;
  if (typed == "W" || typed == "w") return EstimateReport::FhaWorksheet;
  return std::nullopt;
}

void PrintEstimateReport(App& app, EstimateReport report) {
  PrinterChannel ch(*app.printer, app.settings.PrinterType);
  if (report == EstimateReport::FhaWorksheet) {
    ReportRun run(app, "FHA worksheet");
    if (PrintFhaWorksheet(app, ch)) {
      PrintFhaAllowableCosts(app, ch);
      ch.Close();
      run.Done();
    }
    // Reached on both outcomes, so Close has to accept a channel that is already closed or was
    // never opened.
    ch.Close();
    return;
  }
  const bool seller = report == EstimateReport::Seller;
  ReportRun run(app, seller ? "Seller's estimate" : "Buyer's estimate");
  ch.Open();
  ch.Kind(seller ? "seller" : "buyer");
  PrintEstimateSheet(seller ? EstimateSheet::Seller : EstimateSheet::Buyer, app.ws, app.fha,
                     app.con.Today(), ch);
  ch.Close();
  run.Done();
}

void PrintEstimates(App& app) {
  if (!CheckPrinter(app)) return;
  if (const auto report = ReportOfChoice(AskWhichReport(app))) PrintEstimateReport(app, *report);
}

void ViewEstimates(App& app) {
  const auto report = ReportOfChoice(AskWhichReport(app));
  if (!report) return;
  // Prints from the App it is handed, not from the outer app, so ReportBytes chooses which one.
  const auto print = [r = *report](App& a) { PrintEstimateReport(a, r); };
  if (ViewReport(app, ReportBytes(app, print)) && CheckPrinter(app))
    PrintEstimateReport(app, *report);
}

}  // namespace mv

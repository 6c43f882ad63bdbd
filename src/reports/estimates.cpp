/*
 * Asks which of three reports is wanted, then prints it at once or shows it first and prints it on
 * request. Both entry points turn the typed line into a report with ReportOfChoice and print
 * through SendEstimateReport. PrintEstimateReport lays out paper and preview alike; the preview
 * gives it a copy of the record.
 */
#include "reports/estimates.h"

#include <string>

#include "reports/estimate_sheets.h"
#include "reports/fha_printouts.h"
#include "reports/report_view.h"

namespace mv {
namespace {

// Row 23 while the choice is typed.
constexpr std::string_view kChoicePrompt =
    "\x11"
    "B\x10 Buyer \x11S\x10 Seller \x11W\x10 FHA Worksheet";

std::string AskWhichReport(Ui ui) {
  ScreenModel& scr = ui.scr();
  scr.ShowCursor(false);
  scr.Locate(23, 20);
  ui.con.Beep(2000, 3);
  scr.Print(kChoicePrompt);
  // The prompt takes 38 cells from column 20 and so ends at 57; typing starts at 59, after one
  // blank.
  scr.Locate(23, 59);
  scr.ShowCursor(true);
  const std::string choice = ui.con.ReadLine();
  scr.ShowCursor(false);
  return choice;
}

const char* ReportName(EstimateReport report) {
  switch (report) {
    case EstimateReport::Seller:
      return "Seller's estimate";
    case EstimateReport::Buyer:
      return "Buyer's estimate";
    default:
      return "FHA worksheet";
  }
}

// The report onto the desk's printer, once the printer was found ready.
void SendEstimateReport(const PrintDesk& desk, EstimateReport report, Worksheet& ws,
                        const FhaFigures& fha) {
  PrinterChannel ch(*desk.printer, desk.printerType);
  ch.SetHeading(desk.heading);
  ReportRun run(desk, ReportName(report));
  // Both callers have already checked the printer once. Failing here leaves before the record is
  // touched and without run.Done().
  if (report == EstimateReport::FhaWorksheet && !CheckPrinter(desk)) return;
  PrintEstimateReport(report, ws, fha, desk.ui.con.Today(), ch);
  run.Done();
}

}  // namespace

// Compares the whole line, so an empty line, "S " or "SELLER" gives nullopt and the callers print
// nothing.
std::optional<EstimateReport> ReportOfChoice(std::string_view typed) {
  if (typed == "S" || typed == "s") return EstimateReport::Seller;
  if (typed == "B" || typed == "b") return EstimateReport::Buyer;
  if (typed == "W" || typed == "w") return EstimateReport::FhaWorksheet;
  return std::nullopt;
}

void PrintEstimateReport(EstimateReport report, Worksheet& ws, const FhaFigures& fha,
                         const Date& today, PrinterChannel& ch) {
  // PrintFhaWorksheet opens and closes ch itself, so this case must return before the Open below.
  if (report == EstimateReport::FhaWorksheet) {
    PrintFhaWorksheet(ws, fha, today, ch);
    return;
  }
  const bool seller = report == EstimateReport::Seller;
  ch.Open();
  ch.Kind(seller ? "seller" : "buyer", ws);
  PrintEstimateSheet(seller ? EstimateSheet::Seller : EstimateSheet::Buyer, ws, fha, today, ch);
  ch.Close();
}

void PrintEstimates(const PrintDesk& desk, Worksheet& ws, const FhaFigures& fha) {
  if (!CheckPrinter(desk)) return;
  if (const auto report = ReportOfChoice(AskWhichReport(desk.ui)))
    SendEstimateReport(desk, *report, ws, fha);
}

void ViewEstimates(const PrintDesk& desk, Worksheet& ws, const FhaFigures& fha) {
  const auto report = ReportOfChoice(AskWhichReport(desk.ui));
  if (!report) return;
  // Laid out from a copy: the total a report stores changes nothing here.
  Worksheet copy = ws;
  const Date today = desk.ui.con.Today();
  const std::string bytes = ReportBytes(desk.printerType, [&](PrinterChannel& ch) {
    ch.SetHeading(desk.heading);
    PrintEstimateReport(*report, copy, fha, today, ch);
  });
  // The viewed bytes are not sent on: printing lays the report out again from ws itself, and that
  // run stores the total.
  if (ViewReport(desk.ui, desk.printerType, bytes) && CheckPrinter(desk))
    SendEstimateReport(desk, *report, ws, fha);
}

}  // namespace mv

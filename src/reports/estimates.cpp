#include "reports/estimates.h"

#include <string>
#include <string_view>

#include "reports/estimate_sheets.h"
#include "reports/fha_printouts.h"
#include "reports/printer_check.h"

namespace mv {
namespace {

// Row 23 while the choice is typed.
constexpr std::string_view kChoicePrompt =
    "\x11"
    "B\x10 Buyer \x11S\x10 Seller \x11W\x10 FHA Worksheet";

}  // namespace

void PrintEstimates(App& app) {
  if (!CheckPrinter(app)) return;
  const Date today = app.con.Today();
  PrinterChannel ch(*app.printer, app.settings.PrinterType);
  ch.Open();

  ScreenModel& scr = app.scr();
  scr.ShowCursor(false);
  scr.Locate(23, 20);
  app.con.Beep(2000, 3);
  scr.Print(kChoicePrompt);
  scr.Locate(23, 59);
  scr.ShowCursor(true);
  const std::string choice = app.con.ReadLine();
  scr.ShowCursor(false);

  if (choice == "W" || choice == "w") {
    ch.Close();
    ReportRun run(app, "FHA worksheet");
    if (PrintFhaWorksheet(app, ch)) {
      PrintFhaAllowableCosts(app, ch);
      ch.Close();
      run.Done();
    }
    ch.Close();
    return;
  }
  const bool seller = choice == "S" || choice == "s";
  if (!seller && choice != "B" && choice != "b") return ch.Close();
  ReportRun run(app, seller ? "Seller's estimate" : "Buyer's estimate");
  ch.Kind(seller ? "seller" : "buyer");
  PrintEstimateSheet(seller ? EstimateSheet::Seller : EstimateSheet::Buyer, app.ws, app.fha, today,
                     ch);
  ch.Close();
  run.Done();
}

}  // namespace mv

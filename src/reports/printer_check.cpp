/*
 * Warns when the printer is not ready, and keeps the user informed while a report is sent.
 * ReportRun hands the port a callback that shows the status line and looks for ESC; its answer
 * decides whether the port gives the report up. CheckPrinter comes first, since ReportRun needs a
 * printer that is not null.
 */
#include "reports/printer_check.h"

#include "reports/printer.h"
#include "shell/colours.h"

namespace mv {

namespace {

// "Printer not ready" on row 23 with a beep, for up to 3 seconds.
void ShowPrinterNotReady(App& app) {
  ScreenModel& scr = app.scr();
  const int fg = scr.Fg(), bg = scr.Bg();
  scr.ShowCursor(false);
  Put(app, 23, 1, Blanks(kCols));
  scr.Locate(23, 25);
  app.con.Beep(2000, 3);
  Put(app, 23, 25, "      Printer not ready   ", Pair::Warning);
  scr.SetColour(fg, bg);
  app.con.Pause(3);
  scr.ShowCursor(false);
  Put(app, 23, 1, Blanks(kCols));
}

}  // namespace

bool CheckPrinter(App& app) {
  if (PrinterReady(app.printer, 1) != 0) return true;
  ShowPrinterNotReady(app);
  return false;
}

ReportRun::ReportRun(App& app, std::string name, bool endsPage)
    : app_(app), name_(std::move(name)), endsPage_(endsPage), under_(SaveRow(app, 24)) {
  app_.printer->WhileWaiting([this] { return Waiting(); });
}

ReportRun::~ReportRun() {
  // The callback holds this object's address, so it must be gone before the object is, also when
  // Done was never reached.
  app_.printer->WhileWaiting({});
  if (shown_) RestoreRow(app_, 24, under_);
}

bool ReportRun::Waiting() {
  if (!shown_) {
    ShowStatusLine(app_, (stopAsked_ ? "Ending the page on " : "Printing to ") +
                             app_.printer->SentTo() + " ...  ESC cancels");
    app_.con.Refresh();
    shown_ = true;
  }
  if (!app_.con.KeyWaiting() || app_.con.PollKey() != keys::kEsc) return false;
  if (endsPage_ && !stopAsked_) {
    stopAsked_ = true;
    shown_ = false;  // the line says so next time
    return false;
  }
  return true;
}

// Belongs after the channel's Close, which can itself be given up while it waits; before that,
// Cancelled may not be final.
void ReportRun::Done() {
  app_.printer->WhileWaiting({});
  ShowStatusLine(app_, app_.printer->Cancelled()
                           ? name_ + " given up: nothing more went to " + app_.printer->SentTo()
                           : name_ + " sent to " + app_.printer->SentTo());
  shown_ = true;
  app_.con.Pause(2);
}

}  // namespace mv

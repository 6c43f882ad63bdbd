/*
 * Gates console printing on the printer's readiness and keeps the user informed while a report
 * goes out. CheckPrinter must pass before a ReportRun is built, since its constructor dereferences
 * the desk's printer pointer. The run hooks Waiting into the port, which calls it while the
 * destination stalls; Done follows the last byte.
 */
#include "reports/printer_check.h"

#include "reports/printer.h"
#include "shell/colours.h"
#include "shell/screen.h"

namespace mv {

namespace {

// "Printer not ready" on row 23 with a beep, for up to 3 seconds.
void ShowPrinterNotReady(Ui ui) {
  ScreenModel& scr = ui.scr();
  const int fg = scr.Fg(), bg = scr.Bg();
  scr.ShowCursor(false);
  Put(ui, 23, 1, Blanks(kCols));
  scr.Locate(23, 25);
  ui.con.Beep(2000, 3);
  Put(ui, 23, 25, "      Printer not ready   ", Pair::Warning);
  scr.SetColour(fg, bg);
  ui.con.Pause(3);
  scr.ShowCursor(false);
  Put(ui, 23, 1, Blanks(kCols));
}

}  // namespace

PrintDesk PrintDeskOf(App& app) {
  return {app, app.printer, app.settings.PrinterType,
          HeadingOf(app.settings, Cp437ToUtf8(app.mark.file))};
}

bool CheckPrinter(const PrintDesk& desk) {
  if (PrinterReady(desk.printer, 1) != 0) return true;
  ShowPrinterNotReady(desk.ui);
  return false;
}

ReportRun::ReportRun(const PrintDesk& desk, std::string name, bool endsPage)
    : ui_(desk.ui),
      printer_(*desk.printer),
      name_(std::move(name)),
      endsPage_(endsPage),
      under_(SaveRow(desk.ui, 24)) {
  printer_.WhileWaiting([this] { return Waiting(); });
}

ReportRun::~ReportRun() {
  // The callback captures this, so it must go before the object does, also when an exception skips
  // Done.
  printer_.WhileWaiting({});
  if (shown_) RestoreRow(ui_, 24, under_);
}

bool ReportRun::Waiting() {
  if (!shown_) {
    ShowStatusLine(ui_, (stopAsked_ ? "Ending the page on " : "Printing to ") + printer_.SentTo() +
                            " ...  ESC cancels");
    ui_.con.Refresh();
    shown_ = true;
  }
  // Each call takes at most one key, and anything but ESC is dropped.
  if (!ui_.con.KeyWaiting() || ui_.con.PollKey() != keys::kEsc) return false;
  // With endsPage_ the first ESC only sets stopAsked_, which the caller reads through StopAsked;
  // the second returns true and cancels.
  if (endsPage_ && !stopAsked_) {
    stopAsked_ = true;
    shown_ = false;  // the line says so next time
    return false;
  }
  return true;
}

void ReportRun::Done() {
  printer_.WhileWaiting({});
  ShowStatusLine(ui_, printer_.Cancelled()
                          ? name_ + " given up: nothing more went to " + printer_.SentTo()
                          : name_ + " sent to " + printer_.SentTo());
  shown_ = true;
  ui_.con.Pause(2);
}

}  // namespace mv

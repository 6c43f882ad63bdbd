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

}  // namespace mv

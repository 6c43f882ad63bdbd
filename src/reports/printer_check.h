// The readiness check every print choice starts with, and what the screen
// shows while a report goes out and after it.
#pragma once

#include <string>
#include <string_view>

#include "reports/printer.h"
#include "reports/printer_port.h"
#include "shell/colours.h"
#include "shell/ui.h"
#include "state/app.h"

namespace mv {

// What a print choice at the console works with: the screen and keys, the
// program's printer (none is never ready) and the type its codes are for.
struct PrintDesk {
  Ui ui;
  PrinterPort* printer = nullptr;
  int printerType = 0;
  ReportHeading heading;  // the office's letterhead and the worksheet's file
};

// The desk of the program's own printer, settings and worksheet file.
PrintDesk PrintDeskOf(App& app);

// True when the program's printer counts as ready; otherwise "Printer not
// ready" shows on row 23 with a beep, for up to 3 seconds.
bool CheckPrinter(const PrintDesk& desk);

// One report on its way to the desk's printer (which must be there). While
// the destination keeps it waiting, row 24 says "Printing to DEST ...  ESC
// cancels" and ESC gives the report up; a schedule (endsPage) is first only
// asked to stop, so that it can end its page when the destination still
// takes bytes, and a second ESC gives it up. Done shows on row 24 where the
// report went, for 2 seconds.
class ReportRun {
 public:
  ReportRun(const PrintDesk& desk, std::string name, bool endsPage = false);
  ~ReportRun();
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  // ESC asked a schedule to stop.
  bool StopAsked() const { return stopAsked_; }
  // After the report's last byte: "Seller's estimate sent to DEST", or that
  // it was given up.
  void Done();

 private:
  bool Waiting();

  Ui ui_;
  PrinterPort& printer_;
  std::string name_;
  bool endsPage_;
  bool shown_ = false;
  bool stopAsked_ = false;
  RowCells under_;
};

}  // namespace mv

// The FHA worksheet print-outs (choice W of the print prompt).
#pragma once

#include "reports/printer.h"
#include "state/app.h"

namespace mv {

// Page 1, "FHA ACQUISITION: WORKSHEET": checks the printer itself and
// leaves the channel open for page 2. False when the printer was not ready.
bool PrintFhaWorksheet(App& app, PrinterChannel& ch);
// Page 2, "FHA ACQUISITION: ALLOWABLE CLOSING COST", on the channel page 1
// left open; closes it.
void PrintFhaAllowableCosts(App& app, PrinterChannel& ch);

}  // namespace mv

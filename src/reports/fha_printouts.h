// The FHA worksheet print-outs (choice W of the print prompt).
#pragma once

#include "reports/printer.h"
#include "shell/date.h"
#include "state/fha_figures.h"
#include "state/record.h"

namespace mv {

// Page 1, "FHA ACQUISITION: WORKSHEET", and page 2, "FHA ACQUISITION:
// ALLOWABLE CLOSING COST", onto the channel, dated today; the channel is
// closed after page 2. The cash required at closing they print is stored
// into the record.
void PrintFhaWorksheet(Worksheet& ws, const FhaFigures& fha, const Date& today, PrinterChannel& ch);

}  // namespace mv

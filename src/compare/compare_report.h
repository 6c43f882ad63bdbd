// The comparison on paper: one page with the worksheet's parties, the
// property and the date over the same rows and columns the screen shows.
#pragma once

#include "compare/compare_table.h"
#include "reports/printer.h"
#include "reports/printer_check.h"
#include "shell/date.h"

namespace mv {

// The page onto the channel, the channel opened and closed: no screen and
// no keys.
void PrintComparisonReport(const CompareColumns& c, const Date& today, PrinterChannel& ch);

// P: the readiness check, then the page onto the desk's printer.
void PrintComparison(const PrintDesk& desk, const CompareColumns& c);
// V: the page on the screen as it would print; P there prints it.
void ViewComparison(const PrintDesk& desk, const CompareColumns& c);

}  // namespace mv

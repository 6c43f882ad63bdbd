// The print choice of the worksheet (P): the buyer's or the seller's estimate, or
// the FHA worksheet print-outs; and the look at one of them before it is
// printed (V).
#pragma once

#include <optional>
#include <string_view>

#include "reports/printer.h"
#include "reports/printer_check.h"
#include "shell/date.h"
#include "state/fha_figures.h"
#include "state/record.h"

namespace mv {

enum class EstimateReport { Seller, Buyer, FhaWorksheet };

// The report a typed choice names: the whole line S, B or W, in either case.
std::optional<EstimateReport> ReportOfChoice(std::string_view typed);

// The whole report onto the channel from the record as it stands, dated
// today, the channel opened and closed: no screen and no keys. The cash at
// closing it prints is stored into the record.
void PrintEstimateReport(EstimateReport report, Worksheet& ws, const FhaFigures& fha,
                         const Date& today, PrinterChannel& ch);

// P: the readiness check, the question on row 23, the report onto the
// desk's printer (the FHA worksheet checks again for its first page).
void PrintEstimates(const PrintDesk& desk, Worksheet& ws, const FhaFigures& fha);
// V: the same question, then the report on the screen as it would print;
// P there prints it as P does, ESC leaves the worksheet as it was.
void ViewEstimates(const PrintDesk& desk, Worksheet& ws, const FhaFigures& fha);

}  // namespace mv

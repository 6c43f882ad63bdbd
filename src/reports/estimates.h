// The print choice of the worksheet (P): the buyer's or the seller's estimate, or
// the FHA worksheet print-outs; and the look at one of them before it is
// printed (V).
#pragma once

#include <optional>
#include <string_view>

#include "state/app.h"

namespace mv {

enum class EstimateReport { Seller, Buyer, FhaWorksheet };

// The report a typed choice names: the whole line S, B or W, in either case.
std::optional<EstimateReport> ReportOfChoice(std::string_view typed);

// The report onto the program's printer from the record as it stands, as
// the print choice sends it once the printer was found ready (the FHA
// worksheet checks again for its first page).
void PrintEstimateReport(App& app, EstimateReport report);

// P: the readiness check, the question on row 23, the report.
void PrintEstimates(App& app);
// V: the same question, then the report on the screen as it would print;
// P there prints it as P does, ESC leaves the worksheet as it was.
void ViewEstimates(App& app);

}  // namespace mv

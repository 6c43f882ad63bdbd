// The buyer's and seller's estimated cost sheets, printed from the record
// and the FHA figures alone: no screen and no keys.
#pragma once

#include "reports/printer.h"
#include "shell/date.h"
#include "state/fha_figures.h"
#include "state/record.h"

namespace mv {

enum class EstimateSheet { Seller, Buyer };

// The whole sheet onto the channel, dated today. The buyer's cash at closing
// it prints is stored into the record.
void PrintEstimateSheet(EstimateSheet sheet, Worksheet& ws, const FhaFigures& fha,
                        const Date& today, PrinterChannel& ch);

}  // namespace mv

// The Sales/Purchase Worksheet screen: labels, values, totals block and
// payment line. The entry prompts open their fields at the same places.
#pragma once

#include <string>
#include <string_view>

#include "state/app.h"

namespace mv {

// The title row with the date and every fixed label; the screen is not
// cleared first.
void DrawWorksheetLabels(App& app);
// Recalculates the record and writes every value over the labels.
void ShowWorksheetValues(App& app);
// One row of labels and values (2 to 16) written afresh over a blanked row,
// so that nothing typed or shown before stays on it.
void RedrawWorksheetRow(App& app, int row);
// Rows 17 to 20: totals, credits, net proceeds and cash at closing (the
// results are computed on the way).
void ShowResults(App& app);
// Row 21: the parts of the monthly payment.
void ShowPaymentLine(App& app);

}  // namespace mv

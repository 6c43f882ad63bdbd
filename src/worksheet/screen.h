// The Sales/Purchase Worksheet screen: labels, values, totals block and
// payment line. The entry prompts open their fields at the same places.
// Drawing reads the record and works nothing out.
#pragma once

#include <string>
#include <string_view>

#include "money/figures.h"
#include "state/app.h"

namespace mv {

// The title row with the date and every fixed label; the screen is not
// cleared first.
void DrawWorksheetLabels(App& app);
// Writes every value of the record over the labels, as the record holds
// it: the figures are worked out beforehand (Refigure).
void ShowWorksheetValues(App& app);
// ShowWorksheetValues leaves a row alone that still holds what it would
// write there; this forgets what the rows hold, so that every row is
// written afresh next time.
void ForgetDrawnWorksheetRows();
// One row of labels and values (2 to 16) written afresh over a blanked row,
// so that nothing typed or shown before stays on it.
void RedrawWorksheetRow(App& app, int row);
// Rows 17 to 20: totals, credits, net proceeds and cash at closing.
void ShowResults(App& app, const WorksheetFigures& figures);
// Row 21: the parts of the monthly payment.
void ShowPaymentLine(App& app);

}  // namespace mv

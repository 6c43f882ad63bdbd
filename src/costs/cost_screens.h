// The ten cost detail screens of the worksheet.
#pragma once

#include "state/app.h"

namespace mv {

void ShowLegalPreparation(App& app);    // item 11
void ShowMortgageBalance(App& app);     // item 15
void ShowInspectionFees(App& app);      // item 17
void ShowTaxes(App& app);               // item 18
void ShowInsuranceEscrow(App& app);     // item 20
void ShowOtherEscrow(App& app);         // item 22
void ShowRecordingFees(App& app);       // item 26
void ShowBuyersCredits(App& app);       // item 30
void ShowSellersCredits(App& app);      // item 31
void ShowMonthlyAssessments(App& app);  // item 32

}  // namespace mv

#include "costs/cost_screens.h"

namespace mv {

// Placeholders until the cost screens land.
void ShowLegalPreparation(App&) {}
void ShowMortgageBalance(App&) {}
void ShowInspectionFees(App&) {}
void ShowTaxes(App&) {}
void ShowInsuranceEscrow(App&) {}
void ShowOtherEscrow(App&) {}
void ShowRecordingFees(App&) {}
void ShowBuyersCredits(App&) {}
void ShowSellersCredits(App&) {}
void ShowMonthlyAssessments(App&) {}

}  // namespace mv

// The FHA acquisition screen.
#pragma once

#include "state/app.h"

namespace mv {

// The FHA figures as a worked sheet, the seller-cost warning, and the
// appraisal and additional down payment to edit.
void ShowFhaAcquisitionScreen(App& app);

}  // namespace mv

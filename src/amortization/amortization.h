// The amortization worksheet.
#pragma once

#include "shell/app.h"

namespace mv {

void RunAmortizationWorksheet(App& app);

}  // namespace mv

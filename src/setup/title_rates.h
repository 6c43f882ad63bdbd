// The title insurance rate table screen (the premium itself is in
// money/title_premium.h).
#pragma once

#include "state/app.h"

namespace mv {

// The rate table screen (set-up item 1).
void EditTitleRates(App& app);

}  // namespace mv

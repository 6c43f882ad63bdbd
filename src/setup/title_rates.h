// The title insurance rate table: its screen and the banded premium.
#pragma once

#include <optional>

#include "shell/app.h"

namespace mv {

enum class TitleColumn { Buyer, Owner };

// The premium for amount dollars from the rate table; nullopt ("no change")
// for an amount the table does not cover, which the caller leaves as it was.
std::optional<float> ComputeTitlePremium(const AppState& app, float amount, TitleColumn column);

// The rate table screen (set-up item 1).
void EditTitleRates(App& app);

}  // namespace mv

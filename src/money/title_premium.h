// The banded title insurance premium of the rate table.
#pragma once

#include <optional>

#include "state/settings.h"

namespace mv {

enum class TitleColumn { Buyer, Owner };

// The premium for amount dollars from the rate table; nullopt ("no change")
// for an amount the table does not cover, which the caller leaves as it was.
std::optional<float> ComputeTitlePremium(const Settings& settings, float amount,
                                         TitleColumn column);

}  // namespace mv

// The side-by-side comparison (S at the worksheet): the worksheet as it
// stands beside up to three versions of its sale, each typed in place.
#pragma once

#include "state/app.h"

namespace mv {

// Takes over the whole screen until ESC, or W once the chosen version has
// become the worksheet; the screen is left cleared in the normal pair. Each
// change to a version is a completed step (autosaved, and kept when a later
// step fails).
void RunComparison(App& app);

}  // namespace mv

// The set-up menu (main menu choice 2).
#pragma once

#include "shell/app.h"

namespace mv {

void RunSetupMenu(App& app);

}  // namespace mv

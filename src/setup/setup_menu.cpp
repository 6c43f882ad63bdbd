#include "setup/setup_menu.h"

namespace mv {

// The set-up screens are not built yet: the choice returns to the main menu.
void RunSetupMenu(App&) {}

}  // namespace mv

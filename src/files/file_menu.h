// Saving and opening net sheet files.
#pragma once

#include "shell/app.h"

namespace mv {

void FileMenu(App& app);

}  // namespace mv

#include "files/file_menu.h"

namespace mv {

// The file menu is not built yet.
void FileMenu(App&) {}

}  // namespace mv

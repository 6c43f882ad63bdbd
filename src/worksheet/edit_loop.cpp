#include "worksheet/edit_loop.h"

#include "shell/colours.h"

namespace mv {

// Placeholder until the worksheet lands: Q returns to the main menu.
void RunWorksheet(App& app) {
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  for (;;) {
    std::string key = app.con.WaitKey();
    if (key == "q" || key == "Q") break;
  }
  app.scr().Clear();
}

}  // namespace mv

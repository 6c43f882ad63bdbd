#include "shell/colours.h"

#include "shell/screen.h"

namespace mv {

void ApplyColourScheme(App& app) {
  ColourScheme& c = app.colours;
  if (app.MonochromeSetting <= 0) {
    c = ColourScheme{14, 1, 7, 4, 15, 1, 1, 7};
  } else {
    c = ColourScheme{7, 0, 0, 7, 15, 0, 0, 7};
  }
}

void SelectPair(App& app, Pair pair) {
  const ColourScheme& c = app.colours;
  switch (pair) {
    case Pair::Normal:
      app.scr().SetColour(c.TextFg, c.TextBg);
      break;
    case Pair::Warning:
      app.scr().SetColour(c.WarnFg, c.WarnBg);
      break;
    case Pair::Bright:
      app.scr().SetColour(c.BrightFg, c.BrightBg);
      break;
    case Pair::Status:
      app.scr().SetColour(c.StatusFg, c.StatusBg);
      break;
  }
}

void Put(App& app, int row, int col, std::string_view text) {
  app.scr().Locate(row, col);
  app.scr().Print(text);
}

void Put(App& app, int row, int col, std::string_view text, Pair pair) {
  SelectPair(app, pair);
  Put(app, row, col, text);
}

std::string Blanks(int n) {
  return std::string(n > 0 ? n : 0, ' ');
}

void WriteMenuKey(App& app, std::string_view key, std::string_view name) {
  ScreenModel& scr = app.scr();
  SelectPair(app, Pair::Normal);
  scr.Print(std::string(1, cp437::kLeftMarker));
  SelectPair(app, Pair::Bright);
  scr.Print(key);
  SelectPair(app, Pair::Normal);
  scr.Print(std::string(1, cp437::kRightMarker));
  scr.Print(name);
}

}  // namespace mv

#include "shell/colours.h"

#include <algorithm>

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

std::string_view Blanks(int n) {
  // Rows are blanked many times a refresh: no new string each time.
  static const std::string blanks(kMostBlanks, ' ');
  return std::string_view(blanks).substr(0, static_cast<std::size_t>(std::clamp(n, 0, kMostBlanks)));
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

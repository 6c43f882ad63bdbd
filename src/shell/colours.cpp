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

void ShowStatusLine(App& app, std::string_view text) {
  ScreenModel& scr = app.scr();
  const int row = scr.Row(), col = scr.Col(), fg = scr.Fg(), bg = scr.Bg();
  const int width = static_cast<int>(text.size()) + 2;
  Put(app, 24, 1, Blanks(kCols), Pair::Normal);
  Put(app, 24, width >= kCols ? 1 : (kCols - width) / 2 + 1, " " + std::string(text) + " ",
      Pair::Status);
  scr.SetColour(fg, bg);
  scr.Locate(row, col);
}

RowCells SaveRow(App& app, int row) {
  RowCells cells;
  for (int col = 1; col <= kCols; ++col) cells[col - 1] = app.scr().At(row, col);
  return cells;
}

void RestoreRow(App& app, int row, const RowCells& cells) {
  ScreenModel& scr = app.scr();
  const int r = scr.Row(), c = scr.Col(), fg = scr.Fg(), bg = scr.Bg();
  for (int col = 1; col <= kCols; ++col) {
    const Cell& cell = cells[col - 1];
    scr.SetColour(cell.fg, cell.bg);
    scr.Locate(row, col);
    scr.Print(std::string(1, static_cast<char>(cell.ch)));
  }
  scr.SetColour(fg, bg);
  scr.Locate(r, c);
}

}  // namespace mv

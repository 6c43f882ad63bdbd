#include "shell/colours.h"

#include <algorithm>

#include "shell/date.h"
#include "shell/screen.h"

namespace mv {

ColourScheme SchemeFor(int monochrome) {
  if (monochrome <= 0) return ColourScheme{14, 1, 7, 4, 15, 1, 1, 7};
  return ColourScheme{7, 0, 0, 7, 15, 0, 0, 7};
}

void SelectPair(Ui ui, Pair pair) {
  const ColourScheme& c = ui.colours;
  switch (pair) {
    case Pair::Normal:
      ui.scr().SetColour(c.TextFg, c.TextBg);
      break;
    case Pair::Warning:
      ui.scr().SetColour(c.WarnFg, c.WarnBg);
      break;
    case Pair::Bright:
      ui.scr().SetColour(c.BrightFg, c.BrightBg);
      break;
    case Pair::Status:
      ui.scr().SetColour(c.StatusFg, c.StatusBg);
      break;
  }
}

void Put(Ui ui, int row, int col, std::string_view text) {
  ui.scr().Locate(row, col);
  ui.scr().Print(text);
}

void Put(Ui ui, int row, int col, std::string_view text, Pair pair) {
  SelectPair(ui, pair);
  Put(ui, row, col, text);
}

std::string_view Blanks(int n) {
  // Rows are blanked many times a refresh: no new string each time.
  static const std::string blanks(kMostBlanks, ' ');
  return std::string_view(blanks).substr(0,
                                         static_cast<std::size_t>(std::clamp(n, 0, kMostBlanks)));
}

void WriteMenuKey(Ui ui, std::string_view key, std::string_view name) {
  ScreenModel& scr = ui.scr();
  SelectPair(ui, Pair::Normal);
  scr.Print(std::string(1, cp437::kLeftMarker));
  SelectPair(ui, Pair::Bright);
  scr.Print(key);
  SelectPair(ui, Pair::Normal);
  scr.Print(std::string(1, cp437::kRightMarker));
  scr.Print(name);
}

void PutDateHeading(Ui ui) {
  Put(ui, 1, 63, "DATE:  " + DateText(ui.con.Today()));
}

void ShowStatusLine(Ui ui, std::string_view text) {
  ScreenModel& scr = ui.scr();
  const int row = scr.Row(), col = scr.Col(), fg = scr.Fg(), bg = scr.Bg();
  const int width = static_cast<int>(text.size()) + 2;
  Put(ui, 24, 1, Blanks(kCols), Pair::Normal);
  Put(ui, 24, width >= kCols ? 1 : (kCols - width) / 2 + 1, " " + std::string(text) + " ",
      Pair::Status);
  scr.SetColour(fg, bg);
  scr.Locate(row, col);
}

RowCells SaveRow(Ui ui, int row) {
  RowCells cells;
  for (int col = 1; col <= kCols; ++col) cells[col - 1] = ui.scr().At(row, col);
  return cells;
}

void RestoreRow(Ui ui, int row, const RowCells& cells) {
  ScreenModel& scr = ui.scr();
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

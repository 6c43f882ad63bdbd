/*
 * Writes text to the screen in the four colour pairs and makes messages fit a row. Drawing goes
 * through the screen's one current position and colour, so a pair once selected stays in force for
 * whatever is printed next. ShowStatusLine and RestoreRow instead put back the position and colour
 * they found, which lets them be called in the middle of other drawing. FitToRow shortens the
 * status line's text, folder by folder first and by harder cuts after that.
 */
#include "shell/colours.h"

#include <algorithm>
#include <vector>

#include "shell/date.h"
#include "shell/screen.h"

namespace mv {

ColourScheme SchemeFor(int monochrome) {
  // Monochrome has only three different looks: the warning and status pairs are both 0 on 7.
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

// The view points into a string that lives as long as the program, so it may be kept. A count
// below 0 gives no blanks, and one above kMostBlanks gives only kMostBlanks.
std::string_view Blanks(int n) {
  // Rows are blanked many times a refresh: no new string each time.
  static const std::string blanks(kMostBlanks, ' ');
  return std::string_view(blanks).substr(0,
                                         static_cast<std::size_t>(std::clamp(n, 0, kMostBlanks)));
}

// Prints from where the cursor stands, so the caller places it first; the Normal pair is left
// selected.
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

namespace {

constexpr std::string_view kLeftOut = "...";

// Takes the middle folder out of the widest path (a word with two slashes
// or more) of text; false when no path has a middle folder left.
bool DropMiddleFolder(std::string& text) {
  std::size_t best = std::string::npos, bestLen = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word(text.data() + start, end - start);
    std::size_t slashes = 0;
    for (char ch : word) slashes += ch == '/';
    // Of two paths equally wide the first is taken. Words end at blanks, so a path with a blank in
    // it is measured in pieces.
    if (slashes >= 2 && word.size() > bestLen) best = start, bestLen = word.size();
    start = end + 1;
  }
  if (best == std::string::npos) return false;
  // The parts between slashes: the first and the last stay.
  std::vector<std::string> parts;
  std::string word = text.substr(best, bestLen);
  for (std::size_t at = 0;;) {
    const std::size_t slash = word.find('/', at);
    parts.push_back(word.substr(at, slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  const std::size_t first = parts[0].empty() ? 1 : 0;  // "/home/..." keeps "home"
  if (parts.size() < first + 4) return false;
  // The folder after the first is dropped and "..." marks the gap; later calls drop the one after
  // the mark. "/home/ann/work/a.net" becomes "/home/.../work/a.net", then "/home/.../a.net", and
  // then the count above ends it.
  std::size_t drop = first + 1;
  if (parts[drop] == kLeftOut) ++drop;
  if (drop + 1 >= parts.size()) return false;
  parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(drop));
  if (parts[first + 1] != kLeftOut) parts.insert(parts.begin() + first + 1, std::string(kLeftOut));
  std::string shorter;
  for (std::size_t i = 0; i < parts.size(); ++i) shorter += (i ? "/" : "") + parts[i];
  text.replace(best, bestLen, shorter);
  return true;
}

}  // namespace

std::string FitToRow(std::string_view text, std::size_t width) {
  std::string out(text);
  while (out.size() > width && DropMiddleFolder(out)) {
  }
  if (out.size() <= width) return out;
  // Still too wide: the subject before the cause loses its middle.
  const std::size_t colon = out.rfind(": ");
  if (colon != std::string::npos && colon > 0) {
    const std::size_t cause = out.size() - colon;  // ": " and the cause
    // Needs room for at least one character on each side of the dots. With width 78, a cause of 20
    // and a subject of 80, keep is 55: 28 characters from the front, the dots, the subject's last
    // 27 and the cause make 78.
    if (cause + kLeftOut.size() + 2 <= width) {
      const std::size_t keep = width - cause - kLeftOut.size();
      const std::size_t head = (keep + 1) / 2;
      out = out.substr(0, head) + std::string(kLeftOut) + out.substr(colon - (keep - head));
      return out;
    }
  }
  out.resize(width);
  return out;
}

void ShowStatusLine(Ui ui, std::string_view shown) {
  ScreenModel& scr = ui.scr();
  const int row = scr.Row(), col = scr.Col(), fg = scr.Fg(), bg = scr.Bg();
  // Two columns are held back for the blank on each side of the text.
  const std::string text = FitToRow(shown, kCols - 2);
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

// Goes cell by cell because each cell may have its own colours. The array counts from 0 and the
// columns from 1, as in SaveRow.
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

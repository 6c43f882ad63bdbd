// A report's byte stream as a printer of the chosen type would lay it out:
// pages of lines, each line runs of text with their pitch and weight. The
// PDF and text destinations are drawn from this; it knows nothing of either.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The paper (US Letter) and the room the lines have on it, in inches.
inline constexpr double kPaperWidth = 8.5;
inline constexpr double kPaperHeight = 11.0;
inline constexpr double kPaperMargin = 0.25;
inline constexpr double kPrintableWidth = kPaperWidth - 2 * kPaperMargin;
inline constexpr double kPrintableHeight = kPaperHeight - 2 * kPaperMargin;

struct PrintRun {
  int column = 0;  // character cell of the first character, from 0
  double x = 0;    // inches from the left margin
  double cpi = 10;
  bool bold = false;
  std::string text;  // UTF-8, one character per cell
};

struct PrintLine {
  double y = 0;    // inches from the top margin to the top of the line
  double lpi = 6;  // the line spacing in force when the line was ended
  std::vector<PrintRun> runs;
};

struct PrintPage {
  std::vector<PrintLine> lines;
  bool formFeed = false;  // ended by a form feed, not by running off the foot
};

// Lays out the bytes of one report for a printer type (0 and 1: Epson and
// IBM codes, 2: LaserJet codes, anything else: none). A line that runs off
// the foot of the page goes on to a new page, as on continuous paper.
std::vector<PrintPage> LayOutReport(std::string_view bytes, int printerType);

// The characters of a line in their cells, trailing blanks left off.
std::string LineText(const PrintLine& line);

// The pages as UTF-8 text: a line end after every line, a form feed after
// every page that a form feed ended.
std::string PagesText(const std::vector<PrintPage>& pages);

}  // namespace mv

#include "reports/print_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "reports/printer.h"
#include "reports/schedule.h"
#include "shell/screen.h"

namespace mv {
namespace {

constexpr char kEsc = 0x1b;
constexpr double kCondensedCpi = 120.0 / 7;  // condensed pica on the Epson and IBM printers
// What a printer can be set to: a pitch or a line spacing sent outside
// these is taken as the nearest, so every position stays on the paper's
// scale.
constexpr double kLeastCpi = 1, kMostCpi = 30;
constexpr double kLeastLpi = 1, kMostLpi = 48;
constexpr double kPlainCpi = 10;  // the pitch of a printer without codes

// The characters of a run: one a cell.
int Cells(const PrintRun& run) {
  return static_cast<int>(std::count_if(run.text.begin(), run.text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

enum class Codes { Epson, Laser, None };

Codes CodesOf(int printerType) {
  switch (printerType) {
    case kEpsonLq2500:
    case kIbmProprinter:
      return Codes::Epson;
    case kLaserJet:
      return Codes::Laser;
    default:
      return Codes::None;
  }
}

class Layout {
 public:
  explicit Layout(int printerType) : codes_(CodesOf(printerType)) { Reset(); }

  std::vector<PrintPage> Run(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (IsPlain(c)) {
        // Plain text joins its run a stretch at a time.
        std::size_t end = i + 1;
        while (end < bytes.size() && IsPlain(bytes[end])) ++end;
        Plain(bytes.substr(i, end - i));
        i = end - 1;
      } else if (c == kEsc && codes_ != Codes::None) {
        i = Escape(bytes, i + 1);
      } else {
        Byte(c);
      }
    }
    if (!line_.runs.empty()) page_.lines.push_back(line_);
    if (HasText(page_) || pages_.empty()) pages_.push_back(page_);
    if (codes_ == Codes::None) OnePitch();
    return std::move(pages_);
  }

 private:
  // The state a reset gives: the printer's own start-up settings. A printer
  // without codes is laid out at 8 lines per inch, the spacing every report
  // asks for where it can.
  void Reset() {
    cpi_ = 10;
    lpi_ = codes_ == Codes::None ? 8 : 6;
    condensed_ = false;
    bold_ = false;
    Break();
  }

  // A change of pitch or weight, or a move of the print position: the next
  // character starts a run of its own.
  void Break() { runEnd_ = -1; }

  double Cpi() const { return condensed_ ? kCondensedCpi : cpi_; }

  void Byte(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32) {
      Character(b);
      return;
    }
    switch (b) {
      case '\r':
        x_ = 0;
        column_ = 0;
        Break();
        break;
      case '\n':
        LineFeed();
        break;
      case '\f':  // to the top of the next page, at the left margin
        if (!line_.runs.empty()) page_.lines.push_back(line_);
        EndPage(true);
        x_ = 0;
        column_ = 0;
        break;
      case 0x0f:  // SI: condensed on
        if (codes_ == Codes::Epson) Set(condensed_, true);
        break;
      case 0x12:  // DC2: condensed off
        if (codes_ == Codes::Epson) Set(condensed_, false);
        break;
      default:
        break;  // other control bytes print nothing
    }
  }

  template <class T>
  void Set(T& setting, T value) {
    setting = value;
    Break();
  }

  // Printable ASCII, the same in CP437 and UTF-8.
  static bool IsPlain(char c) { return c >= 32 && c < 0x7F; }

  void Plain(std::string_view text) { Put(text, text.size()); }

  // A code page character beyond ASCII.
  void Character(unsigned char b) {
    const char byte = static_cast<char>(b);
    Put(Cp437ToUtf8(std::string_view(&byte, 1)), 1);
  }

  // The UTF-8 of cells characters, printed one cell after another at the
  // pitch in force.
  void Put(std::string_view utf8, std::size_t cells) {
    if (runEnd_ != column_) {
      line_.runs.push_back({.column = column_, .x = x_, .cpi = Cpi(), .bold = bold_, .text = {}});
    }
    line_.runs.back().text += utf8;
    for (std::size_t n = 0; n < cells; ++n) x_ += 1 / Cpi();
    column_ += static_cast<int>(cells);
    runEnd_ = column_;
  }

  void LineFeed() {
    line_.lpi = lpi_;
    page_.lines.push_back(std::move(line_));
    line_ = {};
    y_ += 1 / lpi_;
    if (y_ + 1 / lpi_ > kPrintableHeight + 1e-9) EndPage(false);
    line_.y = y_;
    Break();
  }

  void EndPage(bool formFeed) {
    if (formFeed && !pages_.empty() && !pages_.back().formFeed && !HasText(page_)) {
      // Blank lines that ran over the foot before the form feed: on paper
      // the form feed takes them along, and they make no page of their own.
      pages_.back().formFeed = true;
    } else {
      page_.formFeed = formFeed;
      pages_.push_back(std::move(page_));
    }
    page_ = {};
    line_ = {};
    y_ = 0;
    Break();
  }

  static bool HasText(const PrintPage& page) {
    for (const PrintLine& line : page.lines)
      for (const PrintRun& run : line.runs)
        if (run.text.find_first_not_of(' ') != std::string::npos) return true;
    return false;
  }

  // A printer without codes prints the whole report at one pitch: the one
  // at which its widest line fits between the margins, 10 when all do.
  void OnePitch() {
    int widest = 0;
    for (const PrintPage& page : pages_)
      for (const PrintLine& line : page.lines)
        for (const PrintRun& run : line.runs) widest = std::max(widest, run.column + Cells(run));
    const double cpi = std::max(kPlainCpi, widest / kPrintableWidth);
    for (PrintPage& page : pages_)
      for (PrintLine& line : page.lines)
        for (PrintRun& run : line.runs) {
          run.cpi = cpi;
          run.x = run.column / cpi;
        }
  }

  // ESC and what follows it, from bytes[at]; the index of its last byte.
  // A sequence the printer does not know takes the byte after ESC with it.
  std::size_t Escape(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size()) return at;
    return codes_ == Codes::Epson ? EpsonEscape(bytes, at) : PclEscape(bytes, at);
  }

  std::size_t EpsonEscape(std::string_view bytes, std::size_t at) {
    switch (bytes[at]) {
      case '0':  // 1/8-inch line spacing
        lpi_ = 8;
        break;
      case '2':  // 1/6-inch line spacing
        lpi_ = 6;
        break;
      case 'E':  // emphasized
        Set(bold_, true);
        break;
      case 'F':
        Set(bold_, false);
        break;
      case 0x0f:  // condensed
        Set(condensed_, true);
        break;
      case '@':
        Reset();
        break;
      default:
        break;
    }
    return at;
  }

  // PCL: ESC and one character, or a parameterized sequence: ESC, a
  // character from ! to /, a group character, then values each with a
  // parameter character, lower case between them and upper case at the end.
  std::size_t PclEscape(std::string_view bytes, std::size_t at) {
    const char family = bytes[at];
    if (family == 'E') Reset();
    if (family < '!' || family > '/') return at;
    if (++at >= bytes.size()) return at;
    const char group = bytes[at];
    while (++at < bytes.size()) {
      std::size_t end = at;
      while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) ||
                                    bytes[end] == '.' || bytes[end] == '-' || bytes[end] == '+'))
        ++end;
      if (end >= bytes.size()) return end;
      const double value = std::atof(std::string(bytes.substr(at, end - at)).c_str());
      const char parameter = bytes[end];
      const char upper = parameter >= 'a' && parameter <= 'z' ? parameter - 32 : parameter;
      PclCommand(family, group, value, upper);
      at = end;
      if (parameter < 'a' || parameter > '~') break;  // upper case ends the sequence
    }
    return at;
  }

  void PclCommand(char family, char group, double value, char parameter) {
    if (family == '(' && group == 's' && parameter == 'H' && value > 0)
      Set(cpi_, std::clamp(value, kLeastCpi, kMostCpi));
    if (family == '(' && group == 's' && parameter == 'B') Set(bold_, value > 0);
    if (family == '&' && group == 'l' && parameter == 'D' && value > 0)
      lpi_ = std::clamp(value, kLeastLpi, kMostLpi);
  }

  Codes codes_;
  double cpi_ = 10;
  double lpi_ = 6;
  bool condensed_ = false;
  bool bold_ = false;
  double x_ = 0;
  double y_ = 0;
  int column_ = 0;
  int runEnd_ = -1;  // the column after the last run, while the next character may join it
  PrintLine line_;
  PrintPage page_;
  std::vector<PrintPage> pages_;
};

// The amortization schedule comes as one long run of lines for continuous
// paper. On pages it is laid out afresh: a year's payments and its summary
// go on one page whenever they fit one, every page after the first opens
// with the column headings, and each page ends with "Page N of M".
class SchedulePages {
 public:
  // The pages of a report: the schedule's laid out afresh, any other
  // report's as they came.
  static std::vector<PrintPage> Lay(std::vector<PrintPage> pages) {
    std::vector<PrintLine> all;
    for (const PrintPage& page : pages) all.insert(all.end(), page.lines.begin(), page.lines.end());
    const std::vector<PrintLine>& lines = all;
    Lines columns = lines.begin();
    while (lines.end() - columns > 2 &&
           !(Is(columns[0], kScheduleColumns[0]) && Is(columns[1], kScheduleColumns[1])))
      ++columns;
    if (lines.end() - columns <= 2) return pages;
    SchedulePages out(*columns);
    const std::vector<PrintLine> headings(columns, columns + 3);
    out.Put(lines.begin(), columns + 3);
    // The years: from a payment to the figures under a summary's headings,
    // with the blank lines between them left off at the foot of a page.
    for (Lines at = columns + 3; at != lines.end();) {
      const Lines first =
          std::find_if(at, lines.end(), [](const PrintLine& l) { return !Blank(l); });
      if (first == lines.end()) break;
      const Lines summary = std::find_if(
          first, lines.end(), [](const PrintLine& l) { return Is(l, kScheduleSummaryColumns[1]); });
      const Lines end = summary == lines.end() ? LastWithText(first, lines.end())
                                               : summary + std::min(2L, lines.end() - summary);
      out.Year(at, first, end, headings);
      at = end;
    }
    return out.Finish();
  }

 private:
  using Lines = std::vector<PrintLine>::const_iterator;

  explicit SchedulePages(const PrintLine& heading)
      : lpi_(heading.lpi),
        cpi_(heading.runs.empty() ? 10 : heading.runs.front().cpi),
        width_(LineText(heading).size()) {}

  static bool Is(const PrintLine& line, std::string_view text) {
    return LineText(line) == text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static bool Blank(const PrintLine& line) { return LineText(line).empty(); }
  static Lines LastWithText(Lines from, Lines to) {
    while (to != from && Blank(*(to - 1))) --to;
    return to;
  }
  static double Height(Lines from, Lines to) {
    double h = 0;
    for (; from != to; ++from) h += 1 / from->lpi;
    return h;
  }
  // The lines fit under the lines so far, above a blank line and the foot.
  bool Fits(double height) const { return y_ + height <= kPrintableHeight - 2 / lpi_ + 1e-9; }

  void Put(Lines from, Lines to) {
    for (; from != to; ++from) {
      PrintLine line = *from;
      line.y = y_;
      y_ += 1 / line.lpi;
      page_.lines.push_back(std::move(line));
    }
  }

  // A year after the blank lines from gap on: on this page, else on the
  // next; a year longer than a page goes on line by line.
  void Year(Lines gap, Lines first, Lines end, const std::vector<PrintLine>& headings) {
    if (Fits(Height(gap, end)) || !holdsYear_)
      Put(gap, first);
    else
      NewPage(headings);
    for (Lines line = first; line != end; ++line) {
      if (!Fits(1 / line->lpi) && holdsYear_) NewPage(headings);
      Put(line, line + 1);
      holdsYear_ = true;
    }
  }

  void NewPage(const std::vector<PrintLine>& headings) {
    pages_.push_back(std::move(page_));
    page_ = {};
    y_ = 0;
    holdsYear_ = false;
    Put(headings.begin(), headings.end());
  }

  std::vector<PrintPage> Finish() {
    pages_.push_back(std::move(page_));
    const std::string count = std::to_string(pages_.size());
    for (std::size_t n = 0; n < pages_.size(); ++n) {
      PrintPage& page = pages_[n];
      page.formFeed = true;
      const PrintLine& last = page.lines.back();  // a page holds its headings at least
      page.lines.push_back({.y = last.y + 1 / last.lpi, .lpi = lpi_, .runs = {}});
      const std::string foot = "Page " + std::to_string(n + 1) + " of " + count;
      const int column = static_cast<int>(width_ > foot.size() ? (width_ - foot.size()) / 2 : 0);
      page.lines.push_back(
          {.y = kPrintableHeight - 1 / lpi_,
           .lpi = lpi_,
           .runs = {
               {.column = column, .x = column / cpi_, .cpi = cpi_, .bold = false, .text = foot}}});
    }
    return std::move(pages_);
  }

  double lpi_, cpi_;   // of the column headings, and so of the foot
  std::size_t width_;  // the headings' width in cells
  double y_ = 0;
  bool holdsYear_ = false;  // the page has a payment on it
  PrintPage page_;
  std::vector<PrintPage> pages_;
};

}  // namespace

std::vector<PrintPage> LayOutReport(std::string_view bytes, int printerType) {
  return SchedulePages::Lay(Layout(printerType).Run(bytes));
}

std::string LineText(const PrintLine& line) {
  // Runs one after another, as reports lay them out: their texts joined,
  // blanks between them.
  std::string out;
  std::size_t cells = 0;
  bool inOrder = true;
  for (const PrintRun& run : line.runs) {
    const auto column = static_cast<std::size_t>(run.column);
    if (column < cells && !run.text.empty()) {
      inOrder = false;
      break;
    }
    if (run.text.empty()) continue;
    out.append(column - cells, ' ');
    out += run.text;
    cells = column + static_cast<std::size_t>(Cells(run));
  }
  if (!inOrder) {
    // A run printed over another: each cell holds the character printed
    // there last.
    std::vector<std::string_view> at;
    for (const PrintRun& run : line.runs) {
      const std::string_view text = run.text;
      std::size_t cell = static_cast<std::size_t>(run.column);
      for (std::size_t i = 0; i < text.size(); ++cell) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        if (at.size() <= cell) at.resize(cell + 1, " ");
        at[cell] = text.substr(i, n);
        i += n;
      }
    }
    out.clear();
    for (const std::string_view c : at) out += c;
  }
  // A blank is one byte in UTF-8 and no other character ends in one.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

std::string PagesText(const std::vector<PrintPage>& pages) {
  std::string out;
  for (const PrintPage& page : pages) {
    for (const PrintLine& line : page.lines) out += LineText(line) + "\n";
    if (page.formFeed) out += '\f';
  }
  return out;
}

}  // namespace mv

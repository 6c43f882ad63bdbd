/*
 * Captures a report's printed bytes in memory and shows them on the screen page by page.
 * ReportBytes runs a print routine against a buffer; ViewReport lays such bytes out for the given
 * printer type, then loops: a key goes to Move, which changes the Place, and Draw repaints from
 * it. The result tells the caller whether printing was asked for; the viewer itself sends nothing
 * to a printer.
 */
#include "reports/report_view.h"

#include <algorithm>
#include <vector>

#include "reports/print_layout.h"
#include "reports/printer_port.h"
#include "shell/colours.h"

namespace mv {
namespace {

constexpr int kPageRows = kRows - 1;  // row 25 is the status line
constexpr int kSideStep = 10;

// Everything the print routines write goes here.
class ReportBuffer : public PrinterPort {
 public:
  std::uint8_t Status() override { return 0x90; }
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Close() override {}
  void Abandon() noexcept override {}
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// A page as screen lines of CP437 text.
struct ViewPage {
  std::vector<std::string> lines;
  int width = 0;  // the widest line
};

std::vector<ViewPage> ViewPages(std::string_view bytes, int printerType) {
  std::vector<ViewPage> pages;
  for (const PrintPage& page : LayOutReport(bytes, printerType)) {
    ViewPage& view = pages.emplace_back();
    for (const PrintLine& line : page.lines) {
      // Converted before it is measured: CP437 has one byte per character, so size() counts screen
      // columns, which it would not do for UTF-8.
      view.lines.push_back(Utf8ToCp437(LineText(line)));
      view.width = std::max(view.width, static_cast<int>(view.lines.back().size()));
    }
  }
  return pages;
}

struct Place {
  int page = 0;
  int top = 0;   // the page's line on row 1
  int left = 0;  // the first column shown
};

// Row 25: which page and which of its lines are shown, and the keys.
std::string StatusLine(const std::vector<ViewPage>& pages, const Place& at) {
  const ViewPage& page = pages[static_cast<std::size_t>(at.page)];
  const int count = static_cast<int>(page.lines.size());
  std::string status = " Page " + std::to_string(at.page + 1) + " of " +
                       std::to_string(pages.size()) + ", lines " +
                       (count == 0 ? std::string("0") : std::to_string(at.top + 1)) + "-" +
                       std::to_string(std::min(at.top + kPageRows, count)) + " of " +
                       std::to_string(count) + " \xC4 P prints, ESC returns";
  const std::string keys = std::string(page.width > kCols ? "\x1B \x1A  " : "") + "[ ] pages ";
  // Pads or cuts the left part, so the keys end at the right edge and the row is exactly kCols
  // wide.
  status.resize(static_cast<std::size_t>(kCols) - keys.size(), ' ');
  return status + keys;
}

void Draw(Ui ui, const std::vector<ViewPage>& pages, const Place& at) {
  const ViewPage& page = pages[static_cast<std::size_t>(at.page)];
  ui.scr().ShowCursor(false);
  for (int row = 1; row <= kPageRows; ++row) {
    const std::size_t line = static_cast<std::size_t>(at.top + row - 1);
    std::string text;
    // substr throws when its start is past the end, so a line too short for the sideways move is
    // left blank instead.
    if (line < page.lines.size() && static_cast<int>(page.lines[line].size()) > at.left)
      text = page.lines[line].substr(static_cast<std::size_t>(at.left), kCols);
    text.resize(kCols, ' ');
    Put(ui, row, 1, text, Pair::Normal);
  }
  Put(ui, kRows, 1, StatusLine(pages, at), Pair::Status);
  SelectPair(ui, Pair::Normal);
}

// With 24 rows, a page of 60 lines gives 36, which puts its last line on the bottom row; a page
// that fits gives 0.
int LastTop(const ViewPage& page) {
  return std::max(0, static_cast<int>(page.lines.size()) - kPageRows);
}

// Moves the view for a key; false for a key that does not move it. The
// view goes on from the foot of a page to the top of the next, and back.
bool Move(const std::vector<ViewPage>& pages, const std::string& key, Place& at) {
  const int lastPage = static_cast<int>(pages.size()) - 1;
  const auto lastTop = [&](int page) { return LastTop(pages[static_cast<std::size_t>(page)]); };
  const ViewPage& page = pages[static_cast<std::size_t>(at.page)];
  const Place was = at;
  const bool screenDown = key == keys::kPgDn || key == " ";
  // A page that fits the screen is at its foot from the start, so Down turns the page at once.
  const bool atFoot = at.top >= LastTop(page);
  if (screenDown && !atFoot) {
    // Screen by screen, a 60-line page goes from 0 to 24 and then to 36, not 48; the next press
    // turns the page.
    at.top = std::min(at.top + kPageRows, LastTop(page));
  } else if (((screenDown || key == keys::kDown) && atFoot) || key == "]") {
    if (at.page < lastPage) at = {at.page + 1, 0, at.left};
  } else if (key == keys::kDown) {
    ++at.top;
  } else if (key == keys::kPgUp && at.top > 0) {
    at.top = std::max(at.top - kPageRows, 0);
  } else if (key == keys::kUp && at.top > 0) {
    --at.top;
  } else if ((key == keys::kPgUp || key == keys::kUp) && at.page > 0) {
    at = {at.page - 1, lastTop(at.page - 1), at.left};
  } else if (key == "[") {
    at = {std::max(at.page - 1, 0), 0, at.left};
  } else if (key == keys::kHome) {
    at = {0, 0, at.left};
  } else if (key == keys::kEnd) {
    at = {lastPage, lastTop(lastPage), at.left};
  } else if (key == keys::kRight && at.left + kCols < page.width) {
    at.left += kSideStep;
  } else if (key == keys::kLeft && at.left > 0) {
    at.left -= kSideStep;
  } else {
    return false;
  }
  // A narrower page needs no more of a move sideways than its widest line.
  const ViewPage& now = pages[static_cast<std::size_t>(at.page)];
  // Rounded up to a whole step so that the end of the widest line can be reached: on 80 columns a
  // width of 132 allows 60. A page that fits gives 0.
  at.left =
      std::max(0, std::min(at.left, (now.width - kCols + kSideStep - 1) / kSideStep * kSideStep));
  // A key already at its limit, such as ] on the last page, changes nothing and costs no redraw.
  return at.page != was.page || at.top != was.top || at.left != was.left;
}

}  // namespace

std::string ReportBytes(int printerType, const std::function<void(PrinterChannel&)>& print) {
  ReportBuffer buffer;
  {
    // The inner block ends the channel before the bytes are taken, so anything it might write on
    // destruction still reaches the buffer.
    PrinterChannel ch(buffer, printerType);
    print(ch);
  }
  return buffer.Take();
}

bool ViewReport(Ui ui, int printerType, std::string_view bytes) {
  if (bytes.empty()) return false;
  const std::vector<ViewPage> pages = ViewPages(bytes, printerType);
  // A full copy of the screen model, put back after the loop whether ESC or P ended it.
  const ScreenModel underneath = ui.scr();
  Place at;
  bool print = false;
  for (Draw(ui, pages, at);;) {
    const std::string key = ui.con.WaitKey();
    if (key == keys::kEsc) break;
    if (key == "P" || key == "p") {
      print = true;
      break;
    }
    if (Move(pages, key, at)) Draw(ui, pages, at);
  }
  ui.scr() = underneath;
  return print;
}

}  // namespace mv

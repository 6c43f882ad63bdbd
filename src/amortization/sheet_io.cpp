#include "amortization/sheet_io.h"

#include <string>

#include "shell/colours.h"
#include "shell/screen.h"

namespace mv {

char ReadSheetChar(App& app) {
  std::string& pending = app.amort.PendingChars;
  while (pending.empty()) pending = app.con.WaitKey();
  const char c = pending[0];
  pending.erase(0, 1);
  return c;
}

bool SheetCharWaiting(App& app) {
  return !app.amort.PendingChars.empty() || app.con.KeyWaiting();
}

void PutFigures(App& app, int row, int col, std::string_view text) {
  const std::size_t room = col > kCols ? 0 : static_cast<std::size_t>(kCols - col + 1);
  if (text.size() <= room) {
    Put(app, row, col, text);
    return;
  }
  std::string shown(text.substr(0, room));
  if (shown.empty()) return;
  if (text[room] == ' ' || shown.back() == ' ') {
    // The cut falls between figures: a blank last cell marks the ones left out.
    const bool dropped = text.substr(room).find_first_not_of(' ') != std::string_view::npos;
    if (dropped && shown.back() == ' ') shown.back() = '*';
  } else {
    std::size_t start = shown.find_last_of(' ');
    start = start == std::string::npos ? 0 : start + 1;
    // The overflow mark stays, so does a "$" before it.
    const std::size_t mark = shown.find('%', start);
    const std::size_t keep = mark == std::string::npos ? start + 1 : mark + 1;
    for (std::size_t i = keep; i < shown.size(); ++i) shown[i] = '*';
  }
  Put(app, row, col, shown);
}

}  // namespace mv

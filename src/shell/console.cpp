/*
 * Turns the backend's NextKey into counted key reads and builds the question prompt and the line
 * editor on them. AnswerKey and ReadLine both read through WaitKey, so even a key they ignore
 * raises keysRead_. The editor echoes straight into the screen model.
 */
#include "shell/console.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mv {

std::string Console::WaitKey() {
  std::string key = NextKey(true);
  ++keysRead_;
  return key;
}

std::string Console::PollKey() {
  std::string key = NextKey(false);
  if (!key.empty()) ++keysRead_;
  return key;
}

bool IsPrintableKey(const std::string& key) {
  return key.size() == 1 && IsTypedCharacter(static_cast<unsigned char>(key[0]));
}

std::string AnswerKey(Console& con, std::string_view answers) {
  con.DropTypedKeys();
  for (;;) {
    std::string key = con.WaitKey();
    // Extended keys have two characters and pass unchanged; they answer only when answers is
    // empty.
    if (key.size() == 1)
      key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (answers.empty() || (key.size() == 1 && answers.find(key[0]) != std::string_view::npos))
      return key;
  }
}

std::string Console::ReadLine(std::size_t keep) {
  ScreenModel& scr = Screen();
  const int row = scr.Row();
  const int startCol = scr.Col();
  std::array<Cell, kCols + 1> under{};
  if (row >= 1 && row <= kRows)
    for (int c = 1; c <= kCols; ++c) under[static_cast<std::size_t>(c)] = scr.At(row, c);
  int lastEchoed = 0;  // the rightmost column the echo has written
  std::string line;
  for (;;) {
    std::string key = WaitKey();
    if (key == keys::kEnter) break;
    if (key == keys::kBackspace || key == "\x7f") {
      if (!line.empty()) {
        line.pop_back();
        // The column comes from the line's length, so text past column 80 is taken back without
        // printing.
        const int col = startCol + static_cast<int>(line.size());
        scr.Locate(row, col);
        if (col <= kCols) scr.Print(" ");
        scr.Locate(row, col);
      }
      continue;
    }
    if (!IsPrintableKey(key) || line.size() >= kMaxLine) continue;
    // What runs past column 80 is kept but not shown: the screen never scrolls.
    line += key;
    // Taken before Print moves the cursor. Backspace never lowers it, so blanked cells are
    // restored too.
    lastEchoed = std::max(lastEchoed, std::min(scr.Col(), kCols));
    scr.Print(key);
  }
  // kKeepAll must stay out: cast to long it is -1, and the whole echo would be overwritten.
  if (keep != kKeepAll && row >= 1 && row <= kRows) {
    const int fg = scr.Fg(), bg = scr.Bg(), atRow = scr.Row(), atCol = scr.Col();
    // With startCol 10, keep 5 and eight characters typed, columns 15 to 17 are put back.
    const long first = static_cast<long>(startCol) + static_cast<long>(keep);
    for (long c = std::max(first, 1L); c <= lastEchoed; ++c) {
      const Cell& was = under[static_cast<std::size_t>(c)];
      scr.SetColour(was.fg, was.bg);
      scr.Locate(row, static_cast<int>(c));
      scr.Print(std::string(1, static_cast<char>(was.ch)));
    }
    scr.SetColour(fg, bg);
    scr.Locate(atRow, atCol);
  }
  return line;
}

}  // namespace mv

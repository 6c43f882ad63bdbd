#include "shell/console.h"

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
  if (key.size() != 1) return false;
  unsigned char c = static_cast<unsigned char>(key[0]);
  return c >= 32 && c != 127 && c != 255;
}

std::string Console::ReadLine() {
  ScreenModel& scr = Screen();
  const int row = scr.Row();
  const int startCol = scr.Col();
  std::string line;
  for (;;) {
    std::string key = WaitKey();
    if (key == keys::kEnter) return line;
    if (key == keys::kBackspace || key == "\x7f") {
      if (!line.empty()) {
        line.pop_back();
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
    scr.Print(key);
  }
}

}  // namespace mv

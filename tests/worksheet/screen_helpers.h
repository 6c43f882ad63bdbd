// Small readers for the worksheet tests.
#pragma once

#include <string>

#include "shell/screen.h"

namespace mv::test {

// The screen as 25 UTF-8 lines with trailing blanks removed, so that a dump
// reads well as a raw-string literal.
inline std::string Shown(const ScreenModel& scr) {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    std::string line = Cp437ToUtf8(scr.Text(r));
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

// One row in UTF-8, blanks kept.
inline std::string RowUtf8(const ScreenModel& scr, int row) {
  return Cp437ToUtf8(scr.Text(row));
}

struct Colours {
  int fg, bg;
  bool operator==(const Colours&) const = default;
};
inline Colours ColoursAt(const ScreenModel& scr, int row, int col) {
  return {scr.At(row, col).fg, scr.At(row, col).bg};
}
inline constexpr Colours kNormal{14, 1}, kStatus{1, 7}, kBright{15, 1};

}  // namespace mv::test

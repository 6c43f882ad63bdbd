// What the terminal shows of the screen model, cell by cell, as it was last
// sent: the terminal backend compares the model with it and sends only the
// cells that differ. Without it every refresh would send every written row
// again, as the program redraws whole screens that mostly stay as they were.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "shell/screen.h"

namespace mv {

class ShownScreen {
 public:
  // Nothing is known of the terminal (at the start, after a resize, after
  // the size notice): the next comparison finds every cell changed.
  void Reset() { known_ = false; }
  bool Known() const { return known_; }

  // Calls run(first, last, before) for each stretch of consecutive cells of
  // the row (row and columns from 1) that differ from what the terminal
  // shows, left to right, and takes them as shown once run returns. before
  // is the row as the terminal shows it (indexed from 0), or null when that
  // is not known.
  template <class Run>
  void ChangedRuns(const ScreenModel& model, int row, Run&& run);
  // Every row has been compared (after a whole refresh).
  void AllTaken() { known_ = true; }

 private:
  static int FirstDifferent(const Cell* a, const Cell* b, int from);

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  std::array<std::uint64_t, kRows> stamps_{};  // the rows' stamps (RowStamp) as shown
  bool known_ = false;
};

template <class Run>
void ShownScreen::ChangedRuns(const ScreenModel& model, int row, Run&& run) {
  const auto r = static_cast<std::size_t>(row - 1);
  // Most rows are as they were: untouched since, or one comparison of the
  // whole row.
  if (known_ && stamps_[r] == model.RowStamp(row)) return;
  stamps_[r] = model.RowStamp(row);
  Cell* shown = cells_[r].data();
  const Cell* now = &model.At(row, 1);
  if (!known_) {
    run(1, kCols, static_cast<const Cell*>(nullptr));
    std::memcpy(shown, now, sizeof(Cell) * kCols);
    return;
  }
  if (std::memcmp(shown, now, sizeof(Cell) * kCols) == 0) return;
  for (int c = FirstDifferent(shown, now, 0); c < kCols; c = FirstDifferent(shown, now, c)) {
    const int first = c;
    while (c < kCols && !(shown[c] == now[c])) ++c;
    run(first + 1, c, static_cast<const Cell*>(shown));
    std::memcpy(shown + first, now + first, sizeof(Cell) * static_cast<std::size_t>(c - first));
  }
}

}  // namespace mv

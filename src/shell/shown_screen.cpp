#include "shell/shown_screen.h"

#include <cstring>

namespace mv {

// Rows of cells are compared as bytes.
static_assert(sizeof(Cell) == 3, "a cell has no padding");

// The first cell from index from on (kCols for none) where two rows differ,
// compared eight bytes at a time.
int ShownScreen::FirstDifferent(const Cell* a, const Cell* b, int from) {
  const auto* pa = reinterpret_cast<const unsigned char*>(a);
  const auto* pb = reinterpret_cast<const unsigned char*>(b);
  std::size_t i = static_cast<std::size_t>(from) * sizeof(Cell);
  const std::size_t end = kCols * sizeof(Cell);
  for (; i + 8 <= end; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, pa + i, 8);
    std::memcpy(&y, pb + i, 8);
    if (x != y) break;
  }
  while (i < end && pa[i] == pb[i]) ++i;
  return static_cast<int>(i / sizeof(Cell));
}

}  // namespace mv

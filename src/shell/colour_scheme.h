// The four colour pairs of the screens.
#pragma once

namespace mv {

// The four colour pairs, as PC colour numbers.
struct ColourScheme {
  bool operator==(const ColourScheme&) const = default;
  int TextFg = 14, TextBg = 1;
  int WarnFg = 7, WarnBg = 4;
  int BrightFg = 15, BrightBg = 1;
  int StatusFg = 1, StatusBg = 7;
};

// The pairs in colour (monochrome 0 or less) or in monochrome.
ColourScheme SchemeFor(int monochrome);

}  // namespace mv

// The settings the program runs with: the start values below, with the
// settings file's lines over them; changed in the set-up menu.
#pragma once

#include <array>
#include <string>

#include "shell/colour_scheme.h"

namespace mv {

struct Settings {
  int MonochromeSetting = 0;
  ColourScheme colours;
  int PrinterType = 0;  // 0 Epson LQ-2500
  // The title insurance rates per $1000 of the four bands and the binder fee.
  float TitleBuyerRate1 = 3.0f, TitleBuyerRate2 = 2.5f, TitleBuyerRate3 = 2.5f,
        TitleBuyerRate4 = 1.5f;
  float TitleOwnerRate1 = 4.0f, TitleOwnerRate2 = 3.0f, TitleOwnerRate3 = 2.0f,
        TitleOwnerRate4 = 1.5f;
  float TitleBinderFee = 25.0f;
  // A lock file of another host older than this many hours is left by a
  // program that no longer runs.
  int LockHours = 12;
  // The office's letterhead at the top of every report: office_name and
  // office_line_2 to office_line_4 of the settings file, empty by default.
  std::array<std::string, 4> OfficeLines;

  bool operator==(const Settings&) const = default;
};

// Sets the four pairs from MonochromeSetting (0 or less: colour).
inline void ApplyColourScheme(Settings& settings) {
  settings.colours = SchemeFor(settings.MonochromeSetting);
}

}  // namespace mv

// The settings file: commented "name = value" lines, one a setting, that
// the set-up menu writes and start-up reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/settings.h"

namespace mv {

// The whole file for the settings; printer is the "printer = DEST" line's
// destination, written only when there is one.
std::string WriteSettingsText(const Settings& s, const std::optional<std::string>& printer);

// Reads the lines over s and printer. A line that cannot be used leaves its
// setting as it was and gives one report ("settings line 4: not a number;
// the start value is used"); the reports are returned in line order.
std::vector<std::string> ReadSettingsText(std::string_view text, Settings& s,
                                          std::optional<std::string>& printer);

}  // namespace mv

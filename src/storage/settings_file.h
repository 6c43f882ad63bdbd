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

// One setting's line as the set-up menu changes it: its name and its value
// as written.
struct SettingsChange {
  std::string name, value;
};
// The lines of the settings that differ between before and after.
std::vector<SettingsChange> SettingsChanges(const Settings& before, const Settings& after);
// The settings file as it stands on disk (text) with each changed line's
// value replaced, or the line added at the end when the file has none; every
// other line (comments, unknown and damaged lines) stays as written. An
// empty text gives the whole file of WriteSettingsText with the changes.
std::string UpdateSettingsText(std::string_view text, const std::vector<SettingsChange>& changes);

// Reads the lines over s and printer. A line that cannot be used leaves its
// setting as it was and gives one report ("settings line 4: not a number;
// the start value is used"), and so does a value the set-up menu would not
// take (a negative title rate); the reports are returned in line order. A
// byte-order mark before the first line is skipped.
std::vector<std::string> ReadSettingsText(std::string_view text, Settings& s,
                                          std::optional<std::string>& printer);

}  // namespace mv

// The comparison's companion file, NAME.cmp beside NAME.net: a commented
// text file of "name = value" lines, one for each entry of each version.
// The net sheet file itself knows nothing of it.
#pragma once

#include <string>
#include <string_view>

#include "state/comparison.h"
#include "storage/disk.h"

namespace mv {

// The whole file for the versions: the comment lines, then each used
// version's entries (numbers exactly as stored, codes in double quotes).
std::string WriteComparisonText(const Comparison& c);
// The versions a file holds. A line that is not a comment, not one of the
// entries, or not a value of its kind, or a version without all of its
// entries, is a failure naming the line, and nothing is read.
Comparison ReadComparisonText(std::string_view text);

// NAME.cmp for the net sheet file NAME.net (its extension, in any case,
// replaced).
std::string CompanionName(const std::string& netName);

// Saves the versions beside the net sheet file just saved, through the
// crash-safe writer. Without versions nothing is written unless a companion
// file is there, which is then replaced by one with no versions; one that
// cannot be read (damaged) is left as it is.
void SaveComparisonBeside(Disk& disk, const std::string& netName, const Comparison& c);

// The versions beside the net sheet file just opened: none, silently, when
// there is no companion file; none, and why in note ("smith.cmp is damaged
// (line 4: not a number)"), when it cannot be read or is damaged (the file
// stays as it is).
Comparison OpenComparisonBeside(Disk& disk, const std::string& netName, std::string& note);

}  // namespace mv

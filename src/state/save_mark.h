// What the worksheet was last saved as, to tell whether it holds work that
// is not kept anywhere yet.
#pragma once

#include <string>

#include "state/comparison.h"
#include "state/record.h"

namespace mv {

struct SaveMark {
  // The name (as typed, without ".net") of the file the worksheet was last
  // opened from or saved to; empty for a new worksheet.
  std::string file;
  // The worksheet as it was last saved, opened or cleared, and its
  // comparison's versions.
  Worksheet kept;
  Comparison keptVersions;
  // The worksheet as it stands is to be kept at the edit loop's next pass,
  // once it has been worked out again.
  bool pending = true;
  // A worksheet brought back from a recovery file is unsaved until saved.
  bool recovered = false;

  bool operator==(const SaveMark&) const = default;
};

// Whether the worksheet or its versions hold changes since they were last
// saved, opened or cleared.
inline bool Unsaved(const Worksheet& ws, const Comparison& versions, const SaveMark& mark) {
  return !mark.pending &&
         (mark.recovered || !(ws == mark.kept) || !(versions == mark.keptVersions));
}

// The worksheet as it stands counts as saved (or deliberately dropped) from
// the edit loop's next pass on.
inline void KeepWorksheet(SaveMark& mark) {
  mark.pending = true;
  mark.recovered = false;
}

}  // namespace mv

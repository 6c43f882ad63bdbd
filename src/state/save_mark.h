// What the worksheet was last saved as, to tell whether it holds work that
// is not kept anywhere yet.
#pragma once

#include <cstdint>
#include <string>

#include "state/comparison.h"
#include "state/record.h"

namespace mv {

// What tells one version of a file from another: where it is, which file
// the folder holds there, its size and modification time as the file
// system records them, and a hash of its bytes.
struct FileVersion {
  std::string path;  // the file's full path; empty when no version is known
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, seconds = 0, nanoseconds = 0;
  std::uint64_t hash = 0;

  bool operator==(const FileVersion&) const = default;
};

struct SaveMark {
  // The name (as typed, without ".net") of the file the worksheet was last
  // opened from or saved to; empty for a new worksheet.
  std::string file;
  // That file as it was when the worksheet was opened from it or saved to
  // it, to tell whether another program has written it since.
  FileVersion fileVersion;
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

// The worksheet no longer comes from a file (cleared, or a new one).
inline void ForgetFile(SaveMark& mark) {
  mark.file.clear();
  mark.fileVersion = {};
}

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

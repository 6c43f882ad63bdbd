// Which version of a net sheet file a worksheet came from, and whether the
// file is still that version: another program in a shared folder may have
// saved over it since. Only what every network file system keeps is used
// (the file's own sizes and times, and its bytes), never the local clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/save_mark.h"
#include "storage/disk.h"

namespace mv {

// A 64-bit hash of the bytes (FNV-1a).
std::uint64_t BytesHash(std::string_view data);

// The file's full path, as a version names it.
std::string VersionPath(Disk& disk, const std::string& name);

// The whole file as ReadWholeFile reads it, and that version of it.
std::string ReadFileVersion(Disk& disk, const std::string& name, FileVersion& version);

// The version of the file that was just written with data; an empty one
// when the file cannot be looked at.
FileVersion WrittenVersion(Disk& disk, const std::string& name, std::string_view data);

// What has become of the file since kept was taken: Other when kept is of
// another file (or none is known), so there is nothing to compare.
enum class FileChange { Same, Changed, Removed, Other };
struct FileChangeSeen {
  FileChange change = FileChange::Other;
  std::int64_t modified = 0;  // Changed: the file's modification time now
};
FileChangeSeen ChangeSince(Disk& disk, const std::string& name, const FileVersion& kept);

}  // namespace mv

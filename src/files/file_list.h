// The "*.net" listing of the directory, the existence check, and the file
// list of the set-up menu.
#pragma once

#include <optional>
#include <string>

#include "state/app.h"
#include "storage/disk.h"

namespace mv {

// The disk the screens use: the test's own when it set one, else the
// current directory.
Disk& DiskOf(App& app);

// Whether the directory holds an entry (file or directory) of that name,
// as FindEntry finds it. A name with "/" or a NUL is a failure.
bool FileExists(App& app, const std::string& name);

// The entry a name typed after the listing means: as FindEntry finds it,
// else the first whose name as listed (nearest letters for those the code
// page lacks) is the typed one in any case.
std::optional<std::string> FindListedEntry(Disk& disk, const std::string& name);

// The directory, the "*.net" entries (any case; hidden ones left out) and
// the free space, from row 3. FileNotFound when nothing matches.
void WriteNetListing(App& app);

// Set-up item 2: list, ask for a name, show that worksheet with its summary.
void ViewNetSheetFiles(App& app);

}  // namespace mv

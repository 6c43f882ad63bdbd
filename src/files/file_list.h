// The "*.net" listing of the directory, the existence check, and the file
// list of the set-up menu.
#pragma once

#include <optional>
#include <string>

#include "app/app.h"
#include "files/disk.h"

namespace mv {

// The entry a typed file name (code-page bytes, extension included) means:
// the entry of exactly that name, else one that differs only in the case of
// ASCII letters (A.NET for a.net), preferring the one whose name before the
// extension is as typed. Its name as the file system holds it.
std::optional<std::string> FindEntry(Disk& disk, const std::string& name);

// A file system name (UTF-8) for the screen: each character in its
// code-page form, "?" for one that has none.
std::string NameForScreen(const std::string& name);

// Whether the directory holds an entry (file or directory) of that name,
// as FindEntry finds it. A name with "/" or a NUL is a failure.
bool FileExists(App& app, const std::string& name);

// The directory, the "*.net" entries (any case; hidden ones left out) and
// the free space, from row 3. FileNotFound when nothing matches.
void WriteNetListing(App& app);

// Set-up item 2: list, ask for a name, show that worksheet with its summary.
void ViewNetSheetFiles(App& app);

}  // namespace mv

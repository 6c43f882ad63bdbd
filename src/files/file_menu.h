// Saving and opening net sheet files (worksheet choice F).
#pragma once

#include <string_view>

#include "state/app.h"

namespace mv {

// A question's line on a row of its own (22 to 24) in the status pair, the
// text in the middle, cut at the row's end.
void PutQuestionRow(Ui ui, int row, std::string_view text);

// The File bar on row 23: S saves, O opens, anything else leaves.
void FileMenu(App& app);
// Asks for a name and writes the worksheet; the record is not changed.
void SaveNetSheet(App& app);
// Lists the net sheet files, asks for a name and reads that file into the
// worksheet, which changes only when the whole file was read.
void OpenNetSheet(App& app);

// Before the worksheet is dropped (Q, N, opening a file): when it holds
// unsaved changes, asks whether to save them first. Y saves (under the
// name it came from, else asking one), N goes on, ESC stays. True to go on.
bool SaveFirst(App& app);

// While the worksheet is on its screen: holds the lock of the file it was
// opened from or saved to (none for a new or recovered worksheet), so that
// other programs see it is open here.
void KeepSheetLock(App& app);
// The worksheet leaves its screen: the lock goes.
void LetGoSheetLock(App& app);

}  // namespace mv

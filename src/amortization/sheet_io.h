// Reads and writes shared by the amortization worksheet and its run.
#pragma once

#include <string_view>

#include "shell/app.h"

namespace mv {

// The waiting read of one character: an extended key gives its 0 now and
// its scan code at the next read (cursor down reads as "P", page down as "Q").
char ReadSheetChar(App& app);
// Whether a character is waiting for ReadSheetChar.
bool SheetCharWaiting(App& app);

// Writes text at (row, col) in the current colours. A figure that would run
// past column 80 keeps its overflow mark "%" (or its first character) and
// fills the cells it has left with "*", so a cut figure never reads as a
// smaller number.
void PutFigures(App& app, int row, int col, std::string_view text);

}  // namespace mv

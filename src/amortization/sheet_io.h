// Reads and writes shared by the amortization worksheet and its run.
#pragma once

#include <initializer_list>
#include <string_view>

#include "shell/picture.h"
#include "state/app.h"

namespace mv {

// The waiting read of one character: an extended key gives its 0 now and
// its scan code at the next read (cursor down reads as "P", page down as "Q").
char ReadSheetChar(App& app);
// Whether a character is waiting for ReadSheetChar.
bool SheetCharWaiting(App& app);

// A picture written at (row, col) in the room it has there (up to column 80
// or to what stands beside it), blanks filling the rest of the room: a
// figure too wide shows as "%" and "*", so it is never cut into a
// smaller-looking number, and a narrower one never keeps the last
// characters of a wider one before it.
void PutPicture(App& app, int row, int col, int room, std::string_view picture,
                std::initializer_list<PicValue> values);

}  // namespace mv

/*
 * Hands out keys one character at a time, the rest waiting in PendingChars, and puts formatted
 * pictures on the screen.
 */
#include "amortization/sheet_io.h"

#include <string>

#include "shell/colours.h"
#include "shell/screen.h"

namespace mv {

char ReadSheetChar(App& app) {
  // A new key is awaited only when the last one's characters are used up.
  std::string& pending = app.amort.PendingChars;
  while (pending.empty()) pending = app.con.WaitKey();
  const char c = pending[0];
  pending.erase(0, 1);
  return c;
}

bool SheetCharWaiting(App& app) {
  return !app.amort.PendingChars.empty() || app.con.KeyWaiting();
}

void PutPicture(App& app, int row, int col, int room, std::string_view picture,
                std::initializer_list<PicValue> values) {
  Put(app, row, col, FormatPictureIn(picture, values, room));
}

}  // namespace mv

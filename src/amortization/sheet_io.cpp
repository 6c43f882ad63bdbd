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
  // The whole room is written: nothing of a wider figure shown there before
  // is left beside a narrower one.
  std::string text = FormatPictureIn(picture, values, room);
  if (static_cast<int>(text.size()) < room)
    text.append(static_cast<std::size_t>(room) - text.size(), ' ');
  Put(app, row, col, text);
}

}  // namespace mv

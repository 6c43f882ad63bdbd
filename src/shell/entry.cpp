#include "shell/entry.h"

#include <algorithm>

#include "shell/colours.h"
#include "shell/numeric.h"

namespace mv {

const std::string kSkipKeyHelp =
    "        Press Enter \x11\xC4\xC4\xD9 to Skip entry and leave current entry unchanged        ";

std::string FilterChars(std::string_view text, std::string_view allowed) {
  std::string out;
  for (char c : text)
    if (allowed.find(c) != std::string_view::npos) out += c;
  return out;
}

void ReadField(App& app) {
  ScreenModel& scr = app.scr();
  SelectPair(app, Pair::Status);
  Put(app, app.PromptRow, app.PromptCol, Blanks(app.PromptWidth));
  SelectPair(app, Pair::Normal);
  scr.Locate(app.PromptRow, app.PromptCol);
  scr.ShowCursor(true);
  app.EditText = app.con.ReadLine(static_cast<std::size_t>(std::max(app.PromptWidth, 0)));
}

float EnterAmount(App& app, int row, int col, int width, float current, bool filtered) {
  app.PromptRow = row;
  app.PromptCol = col;
  app.PromptWidth = width;
  ReadField(app);
  if (app.EditText.empty()) return current;
  if (filtered) return Store(ParseNumber(FilterChars(app.EditText, kAmountChars)));
  // Unfiltered text keeps exponents and &H, but a comma or a dollar sign
  // typed in an amount is dropped, or "1,250" would store 1.
  std::string text;
  for (char c : app.EditText)
    if (c != ',' && c != '$') text += c;
  return Store(ParseNumber(text));
}

std::string EnterText(App& app, int row, int col, int width, const std::string& current) {
  app.PromptRow = row;
  app.PromptCol = col;
  app.PromptWidth = width;
  ReadField(app);
  return app.EditText.empty() ? current : app.EditText;
}

}  // namespace mv

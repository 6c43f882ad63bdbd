/*
 * Opens an entry field, reads one line and turns the answer into an amount or a text. EnterAmount
 * and EnterText set the field's place and width in ui.entry; ReadField draws from these and leaves
 * the typed line in EditText. An empty answer gives back current.
 */
#include "shell/entry.h"

#include <algorithm>

#include "shell/colours.h"
#include "shell/number.h"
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

void ReadField(Ui ui) {
  ScreenModel& scr = ui.scr();
  EntryField& f = ui.entry;
  SelectPair(ui, Pair::Status);
  Put(ui, f.PromptRow, f.PromptCol, Blanks(f.PromptWidth));
  SelectPair(ui, Pair::Normal);
  scr.Locate(f.PromptRow, f.PromptCol);
  scr.ShowCursor(true);
  // A negative width would become a huge size_t, so it counts as 0.
  f.EditText = ui.con.ReadLine(static_cast<std::size_t>(std::max(f.PromptWidth, 0)));
}

float EnterAmount(Ui ui, int row, int col, int width, float current, bool filtered) {
  EntryField& f = ui.entry;
  f.PromptRow = row;
  f.PromptCol = col;
  f.PromptWidth = width;
  ReadField(ui);
  if (f.EditText.empty()) return current;
  // "$1,250.50" is parsed as "1250.50"; the E of an exponent is dropped as well.
  if (filtered) return Store(ParseNumber(FilterChars(f.EditText, kAmountChars)));
  // Unfiltered text keeps exponents and &H, but a comma or a dollar sign
  // typed in an amount is dropped, or "1,250" would store 1.
  std::string text;
  for (char c : f.EditText)
    if (c != ',' && c != '$') text += c;
  return Store(ParseNumber(text));
}

std::string EnterText(Ui ui, int row, int col, int width, const std::string& current) {
  EntryField& f = ui.entry;
  f.PromptRow = row;
  f.PromptCol = col;
  f.PromptWidth = width;
  ReadField(ui);
  return f.EditText.empty() ? current : f.EditText;
}

}  // namespace mv

// Typed entries: the field editor, the character filter, the number
// conversion and the standard amount and text entries.
#pragma once

#include <string>
#include <string_view>

#include "shell/ui.h"

namespace mv {

inline constexpr std::string_view kAmountChars = ".0123456789-";
// "        Press Enter ◄──┘ to Skip entry and leave current entry unchanged        "
extern const std::string kSkipKeyHelp;

// The characters of text that occur in allowed, in their order.
std::string FilterChars(std::string_view text, std::string_view allowed);

// The field editor: a bar of PromptWidth blanks in the status pair at
// (PromptRow, PromptCol), then the normal pair, the block cursor at the
// field's start and one line read into EditText.
void ReadField(Ui ui);

// Standard amount entry, what follows an amount's prompt: opens the field,
// reads the answer and returns the new value, or current when the answer is
// empty. filtered=false converts the
// typed text as it stands but for commas and dollar signs (the cost grids).
float EnterAmount(Ui ui, int row, int col, int width, float current, bool filtered = true);

// Text entry: the typed text as it stands, or current when it is empty.
std::string EnterText(Ui ui, int row, int col, int width, const std::string& current);

}  // namespace mv

// The colour scheme and the small drawing helpers every screen uses.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/colour_scheme.h"
#include "shell/ui.h"

namespace mv {

enum class Pair { Normal, Warning, Bright, Status };

void SelectPair(Ui ui, Pair pair);
// Writes text at (row, col) in the current colours.
void Put(Ui ui, int row, int col, std::string_view text);
// The same in the given pair.
void Put(Ui ui, int row, int col, std::string_view text, Pair pair);
// n blanks (at most kMostBlanks, far more than a screen row).
inline constexpr int kMostBlanks = 1024;
std::string_view Blanks(int n);

// One menu-bar choice at the current position: ◄ key ► in the normal pair
// with the key in the bright pair, then the name in the normal pair.
void WriteMenuKey(Ui ui, std::string_view key, std::string_view name);

// "DATE:  MM-DD-YYYY" at the right of a screen's title row, in the current
// colours.
void PutDateHeading(Ui ui);

// Row 24 under a message on row 23: one line in the status pair, centred,
// the rest of the row blank. It names what became of the user's work (a
// file saved, a report sent) or why it failed. Colours and position stay.
void ShowStatusLine(Ui ui, std::string_view text);

// A message made to fit a row of width columns with its cause whole: a
// folder path in it loses its middle folders first ("/home/.../x.net"),
// then the words before the last ": " their middle; only a cause wider than
// the row itself is cut at its end.
std::string FitToRow(std::string_view text, std::size_t width);

// The cells of a row, to put back after a line shown over it for a while.
using RowCells = std::array<Cell, kCols>;
RowCells SaveRow(Ui ui, int row);
void RestoreRow(Ui ui, int row, const RowCells& cells);

}  // namespace mv

// The cost grid: a framed SELLER/BUYER panel over the worksheet, one edit
// pass through its cells, then the EXIT/EDIT buttons. Every cost detail
// screen is one CostGridScreen entry run by RunCostGrid.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/fixed_text.h"
#include "state/app.h"

namespace mv {

inline constexpr int kSellerCol = 36;
inline constexpr int kBuyerCol = 50;
inline constexpr int kExitCol = 30;
inline constexpr int kEditCol = 46;

inline constexpr std::string_view kAmountPicture = "########.##";
inline constexpr std::string_view kMonthsPicture = "###########";
inline constexpr std::string_view kNamePicture = "\\                    \\";

enum class CellKind {
  Amount,  // typed amount
  Shown,   // never entered: a record field, or a source divided by a constant
  Rated,   // tax computed from a typed rate per $100 of the loan
  Name,    // the typed name of an "other" row
};

// A text written inside the panel, padded with blanks to width. When name
// is set and the record holds a name, the name is written instead, at
// namedCol, through namedPicture (whole when the picture is empty).
struct FixedLine {
  int row = 0;  // 0 ends the list
  int col = 16;
  FixedText<64> text{};
  int width = 0;
  std::string Worksheet::*name = nullptr;
  int namedCol = 16;
  FixedText<64> namedPicture{};
};

struct CostCell {
  int row = 0;  // 0 ends the list
  int col = kSellerCol;
  CellKind kind = CellKind::Amount;
  // Amount: the field typed into. Rated: the tax. Shown: the field shown,
  // or (with source) the field that keeps source / divisor; may be null.
  float Worksheet::*field = nullptr;
  FixedText<64> picture = kAmountPicture;
  float Worksheet::*rate = nullptr;    // Rated: this party's rate per $100
  float Worksheet::*source = nullptr;  // Shown: worked out from this field
  double divisor = 1;
  std::string Worksheet::*name = nullptr;  // Name
  // Hint row before the cell: blank hintBlank columns, then write the hint
  // (or the first month's interest hint); blank it again afterwards.
  int hintBlank = 0;
  FixedText<64> hint{};
  bool interestHint = false;
  bool blankHintAfter = false;
};

enum class SubtotalRule { Sum, Product };

struct CostSubtotal {
  float Worksheet::*field = nullptr;  // null ends the list
  int row = 15;
  int col = kSellerCol;
  SubtotalRule rule = SubtotalRule::Sum;
  // Rows of the column's cells that it adds (or multiplies), in order; 0 ends.
  std::array<int, 8> rows{};
};

struct CostGridScreen {
  int item = 0;
  FixedText<64> title{};  // 32 characters (49 for the buyers credits)
  int titleCol = 24;
  int panelBottom = 17;
  std::array<FixedLine, 16> lines{};
  std::array<CostCell, 20> cells{};
  std::array<CostSubtotal, 2> subtotals{};
  int promptRow = 16;  // the second prompt row is the next one
  int buttonRow = 17;
  int hintRow = 15;
  // Row 23 on opening: 45 blanks from column 16, or this 80-column note.
  FixedText<80> note{};
  // Rated cells.
  FixedText<64> rateHint{};
  int rateCleanRow = 0;                // blanked after each rated step
  bool buyerStepPrefersBuyer = false;  // rate column after a buyer step
  bool rateShownIfNonZero = false;     // preferred rate shown if != 0, not > 0
};

// The screen of a worksheet item (11, 15, 17, 18, 20, 22, 26, 30, 31, 32).
const CostGridScreen& CostScreen(int item);

// The panel from row 4 to bottomRow with its shadow, inner rows 6 to 15
// cleared in the normal pair.
void DrawCostPanel(App& app, int bottomRow);
// Walks the editable cells, stores the subtotals and shows the buttons with
// EXIT selected.
void RunEditPass(App& app, const CostGridScreen& screen);
// The EXIT/EDIT loop; returns with the screen cleared.
void RunButtonBar(App& app, const CostGridScreen& screen);
// Opens the screen, runs the edit pass and the buttons.
void RunCostGrid(App& app, const CostGridScreen& screen);

}  // namespace mv

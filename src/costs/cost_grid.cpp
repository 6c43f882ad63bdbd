/*
 * Draws a cost screen from its CostGridScreen table and takes the answers straight into the
 * worksheet in app.ws, so there is no separate copy to commit or undo. RunCostGrid paints the
 * panel, walks the cells once, then hands over to the button bar, which can start the walk again.
 * Tables are fixed arrays closed by an entry with row 0 (a null field for subtotals), and the
 * loops here stop there. Worked-out fields have to be stored before cells and subtotals are drawn,
 * because drawing reads the record.
 */
#include "costs/cost_grid.h"

#include "money/formulas.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/numeric.h"
#include "shell/picture.h"
#include "worksheet/prompts.h"

namespace mv {
namespace {

// The inner area covers columns 16 to 64 (16 + 49 - 1).
constexpr int kInnerCol = 16;
constexpr int kInnerWidth = 49;
constexpr int kRateCol = 32;

// The skip and amount prompts are 49 characters each, the inner width, so a new one covers what
// stood on its row; a shorter text would leave the old one's tail.
const std::string kSkipPrompt = "Press Enter \x11\xC4\xC4\xD9 to Skip entry or enter a new    ";
constexpr std::string_view kAmountPrompt = "amount for entry. Current enter is $ ######.##   ";
constexpr std::string_view kNamePrompt = "cost name, Current entry is \\                   \\";
const std::string kSelectHelp = "  TAB , right \x1A or left \x1B  arrow keys = select   ";
constexpr std::string_view kInterestHint = " Interest -  Monthly $ ###.##  Daily $ ###.## ";
constexpr std::string_view kRatePicture = ".###";

enum class Button { Exit, Edit };

// Black on the status background: the panel, its texts and flat buttons.
void PanelColour(Ui ui) {
  ui.scr().SetColour(0, ui.colours.StatusBg);
}

void ShadowColour(Ui ui) {
  ui.scr().SetColour(0, 0);
}

// Redraws one button only. Moving the selection takes two calls, one to raise the new button and
// one to flatten the old.
void PutButton(App& app, int row, Button button, bool raised) {
  if (raised)
    SelectPair(app, Pair::Normal);
  else
    PanelColour(app);
  const int col = button == Button::Exit ? kExitCol : kEditCol;
  Put(app, row, col,
      std::string(1, cp437::kLeftArrow) + (button == Button::Exit ? "EXIT" : "EDIT") +
          cp437::kRightArrow);
}

void PutInner(App& app, int row, std::string_view text) {
  SelectPair(app, Pair::Normal);
  Put(app, row, kInnerCol, text);
}

void BlankInner(App& app, int row, int width = kInnerWidth) {
  PutInner(app, row, Blanks(width));
}

// A figure of the seller's column must not run into the buyer's, nor one of
// the buyer's out of the panel; the rate may use the blank start of the
// seller's cell.
int ColumnRoom(int col) {
  // The seller gets 50 - 36 = 14 columns, the buyer 16 + 49 - 50 = 15.
  return col == kSellerCol ? kBuyerCol - kSellerCol : kInnerCol + kInnerWidth - col;
}
// Columns 32 to 38: a rate longer than four characters reaches into the seller's cell, which
// starts at 36.
constexpr int kRateRoom = 7;

// A figure too wide for its field, shown here before, starts with "%" at
// the field's place; its cells go before a new value is written.
void BlankOverflow(App& app, int row, int col) {
  if (app.scr().At(row, col).ch == '%') Put(app, row, col, Blanks(ColumnRoom(col)));
}

bool IsSeller(const CostCell& cell) {
  return cell.col == kSellerCol;
}

// The value a cell shows and adds: its field, or the source worked out.
double CellValue(const Worksheet& ws, const CostCell& cell) {
  // The field wins over the source, so a Shown cell with both gives its stored result, not a fresh
  // division. UpdateWorkedOut must therefore run first whenever the source has changed.
  if (cell.field) return ws.*cell.field;
  if (cell.source) return ws.*cell.source / cell.divisor;
  return 0;
}

void PutCell(App& app, const CostCell& cell) {
  const double value = CellValue(app.ws, cell);
  SelectPair(app, Pair::Normal);
  BlankOverflow(app, cell.row, cell.col);
  // A field's value was only widened from float, so casting it back is exact; a quotient without a
  // field is passed on as a double.
  if (cell.field)
    Put(app, cell.row, cell.col,
        FormatPictureIn(cell.picture, {static_cast<float>(value)}, ColumnRoom(cell.col)));
  else
    Put(app, cell.row, cell.col, FormatPictureIn(cell.picture, {value}, ColumnRoom(cell.col)));
}

// Shown cells worked out from a source that keep their result (the buyer's
// monthly insurance and taxes) store it here.
void UpdateWorkedOut(Worksheet& ws, const CostCell& cell) {
  if (cell.kind == CellKind::Shown && cell.source && cell.field)
    ws.*cell.field = Store(ws.*cell.source / cell.divisor);
}

// Finds the other party's rated cell on the same row, or null when there is none. The cell itself
// is ruled out by address, so callers must pass an element of screen.cells, not a copy.
const CostCell* RatedPartner(const CostGridScreen& screen, const CostCell& cell) {
  for (const CostCell& other : screen.cells) {
    if (other.row == 0) break;
    if (&other != &cell && other.kind == CellKind::Rated && other.row == cell.row) return &other;
  }
  return nullptr;
}

// The rate column shows one party's rate: the preferred party's when it is
// set, else the other party's.
void PutRateColumn(App& app, const CostGridScreen& screen, const CostCell& preferred,
                   const CostCell* other) {
  const float mine = app.ws.*preferred.rate;
  // The two tests differ only for a negative rate: "!= 0" shows it, "> 0" turns to the other
  // party's. Without another party the own rate is shown whatever it is.
  const bool useMine = screen.rateShownIfNonZero ? mine != 0 : mine > 0;
  const float shown = useMine || !other ? mine : app.ws.*other->rate;
  SelectPair(app, Pair::Normal);
  Put(app, preferred.row, kRateCol, FormatPictureIn(kRatePicture, {shown}, kRateRoom));
}

// Leaves the panel colour selected and the cursor hidden, so callers select the normal pair again
// before they read an entry.
void PutSkipPrompt(App& app, const CostGridScreen& screen, const std::string& second) {
  PanelColour(app);
  Put(app, screen.promptRow, kInnerCol, kSkipPrompt);
  app.scr().ShowCursor(false);
  Put(app, screen.promptRow + 1, kInnerCol, second);
}

void AmountStep(App& app, const CostGridScreen& screen, const CostCell& cell) {
  float& value = app.ws.*cell.field;
  PutSkipPrompt(app, screen, FormatPictureIn(kAmountPrompt, {value}, kInnerWidth));
  SelectPair(app, Pair::Normal);
  value = EnterAmount(app, cell.row, cell.col, 11, value, false);
  PutCell(app, cell);
  // A yearly amount changes the monthly row worked out from it.
  for (const CostCell& other : screen.cells) {
    if (other.row == 0) break;
    if (other.kind == CellKind::Shown && other.source == cell.field) {
      // Store before drawing, since PutCell shows the kept field. With a divisor of 12, a typed
      // 1200 becomes 100 here.
      UpdateWorkedOut(app.ws, other);
      PutCell(app, other);
    }
  }
}

// The rate is typed in the shared rate column and the tax lands in the party's own cell. With a
// loan of 100000 that includes a financed fee of 2000, a rate of .5 is taken on 98000 and gives
// 490.
void RateStep(App& app, const CostGridScreen& screen, const CostCell& cell, bool lastRated) {
  Worksheet& ws = app.ws;
  const CostCell* partner = RatedPartner(screen, cell);
  PutInner(app, screen.hintRow, screen.rateHint);
  SelectPair(app, Pair::Status);
  // The bar shows which party's tax is being set, as the typing happens elsewhere. It spans the
  // cell's columns 2 to 11, which the 11 characters of the default picture cover again in PutCell.
  Put(app, cell.row, cell.col + 1, Blanks(10));
  PutSkipPrompt(app, screen, FormatPictureIn(kAmountPrompt, {ws.*cell.rate}, kInnerWidth));
  SelectPair(app, Pair::Normal);
  ws.*cell.rate = EnterAmount(app, cell.row, kRateCol, 4, ws.*cell.rate, false);
  // A skipped step changes nothing, not even the other side's tax.
  if (!app.entry.EditText.empty()) {
    // The base is the loan without a financed fee.
    ws.*cell.field = PercentOf(ws.*cell.rate, static_cast<double>(ws.LoanAmount) - ws.FinancedFee);
    // The tax falls on one side only: the last positive one wins.
    if (ws.*cell.field > 0 && partner) {
      // Tax and rate are cleared together, or the rate column could show a rate for a side that
      // pays nothing. A typed zero does not get here and leaves the partner as it was.
      ws.*partner->field = 0;
      ws.*partner->rate = 0;
    }
  }
  PutCell(app, cell);
  if (partner) PutCell(app, *partner);
  // After a buyer's step the seller's rate still has first call when the row has a seller's cell,
  // unless the screen asks for the buyer's.
  const bool preferCell = IsSeller(cell) || screen.buyerStepPrefersBuyer;
  if (preferCell || !partner)
    PutRateColumn(app, screen, cell, partner);
  else
    PutRateColumn(app, screen, *partner, &cell);
  BlankInner(app, screen.rateCleanRow);
  // The hint stays up between rated steps and goes after the last one.
  if (lastRated) BlankInner(app, screen.hintRow);
}

void NameStep(App& app, const CostGridScreen& screen, const CostCell& cell) {
  std::string& name = app.ws.*cell.name;
  PutSkipPrompt(app, screen, FormatPicture(kNamePrompt, {name}));
  SelectPair(app, Pair::Normal);
  // The field marks 20 characters; a longer name is kept whole.
  name = EnterText(app, cell.row, cell.col, 20, name);
  // The name is read at the cell's column but shown from column 16; the picture limits only what
  // is displayed, not what the record holds.
  PutInner(app, cell.row, FormatPicture(kNamePicture, {name}));
}

void PutHint(App& app, const CostGridScreen& screen, const CostCell& cell) {
  // Blanking comes first so that a shorter hint leaves no tail of the last one. With hintBlank at
  // 0 and no new hint, the old one stays.
  if (cell.hintBlank > 0) BlankInner(app, screen.hintRow, cell.hintBlank);
  if (cell.interestHint) {
    // A day is a thirtieth of the month's interest: 600.00 monthly shows 20.00 daily.
    const float monthly = app.ws.PaymentInterest;
    PutInner(
        app, screen.hintRow,
        FormatPictureIn(kInterestHint, {monthly, static_cast<double>(monthly) / 30}, kInnerWidth));
  } else if (!cell.hint.empty()) {
    PutInner(app, screen.hintRow, cell.hint);
  }
}

void StoreSubtotals(Worksheet& ws, const CostGridScreen& screen) {
  for (const CostSubtotal& sub : screen.subtotals) {
    if (!sub.field) break;
    // Starts at the rule's neutral value, so a listed row without a matching cell changes nothing.
    // As a product, 3 and 50 give 150, and a single zero cell makes the whole 0.
    double result = sub.rule == SubtotalRule::Sum ? 0 : 1;
    for (int row : sub.rows) {
      if (row == 0) break;
      for (const CostCell& cell : screen.cells) {
        if (cell.row == 0) break;
        // A Name cell with neither field nor source would count as 0 and wipe out a product.
        if (cell.row != row || cell.col != sub.col || cell.kind == CellKind::Name) continue;
        const double value = CellValue(ws, cell);
        result = sub.rule == SubtotalRule::Sum ? result + value : result * value;
      }
    }
    // The running result stays a double and goes through Store once, at the end.
    ws.*sub.field = Store(result);
  }
}

// Shows the totals as the record holds them without working them out; after a change,
// StoreSubtotals has to come first.
void PutSubtotals(App& app, const CostGridScreen& screen) {
  SelectPair(app, Pair::Normal);
  for (const CostSubtotal& sub : screen.subtotals) {
    if (!sub.field) break;
    BlankOverflow(app, sub.row, sub.col);
    Put(app, sub.row, sub.col,
        FormatPictureIn(kAmountPicture, {app.ws.*sub.field}, ColumnRoom(sub.col)));
  }
}

void OpenCostGrid(App& app, const CostGridScreen& screen) {
  SelectPair(app, Pair::Normal);
  DrawCostPanel(app, screen.panelBottom);
  PanelColour(app);
  Put(app, 5, screen.titleCol, screen.title);
  for (const FixedLine& line : screen.lines) {
    if (line.row == 0) break;
    SelectPair(app, Pair::Normal);
    // An empty name falls through to the line's standard text.
    if (line.name && !(app.ws.*line.name).empty()) {
      const std::string& name = app.ws.*line.name;
      Put(app, line.row, line.namedCol,
          line.namedPicture.empty() ? name : FormatPicture(line.namedPicture, {name}));
    } else {
      std::string text(line.text);
      // The comparison also guards the subtraction, which is unsigned and would wrap for a text
      // longer than the width.
      if (static_cast<int>(text.size()) < line.width) text += Blanks(line.width - text.size());
      Put(app, line.row, line.col, text);
    }
  }
  for (const CostCell& cell : screen.cells) {
    if (cell.row == 0) break;
    if (cell.kind == CellKind::Name) continue;
    // Opening the screen already writes to the record: kept results are refreshed from their
    // sources before any entry.
    UpdateWorkedOut(app.ws, cell);
    PutCell(app, cell);
    // The rate column opens on the seller's rate.
    if (cell.kind == CellKind::Rated && IsSeller(cell))
      PutRateColumn(app, screen, cell, RatedPartner(screen, cell));
  }
  PutSubtotals(app, screen);
  if (screen.note.empty()) {
    SelectPair(app, Pair::Normal);
    Put(app, 23, kInnerCol, Blanks(45));
  } else {
    PanelColour(app);
    Put(app, 23, 1, screen.note);
  }
}

}  // namespace

void DrawCostPanel(App& app, int bottomRow) {
  for (int row = 4; row <= bottomRow; ++row) {
    PanelColour(app);
    Put(app, row, 13, Blanks(55));
    // The panel fills columns 13 to 67. Its shadow, columns 68 and 69, starts a row lower, and the
    // bottom strip runs from 14 to 69, which gives the offset look.
    if (row != 4) {
      ShadowColour(app);
      Put(app, row, 68, Blanks(2));
    }
  }
  ShadowColour(app);
  Put(app, bottomRow + 1, 14, Blanks(56));
  for (int row = 6; row <= 15; ++row) BlankInner(app, row);
}

void RunEditPass(App& app, const CostGridScreen& screen) {
  // Found beforehand so that RateStep can tell when the rate hint is no longer needed.
  const CostCell* lastRated = nullptr;
  for (const CostCell& cell : screen.cells) {
    if (cell.row == 0) break;
    if (cell.kind == CellKind::Rated) lastRated = &cell;
  }
  for (const CostCell& cell : screen.cells) {
    if (cell.row == 0) break;
    if (cell.kind == CellKind::Shown) continue;
    PutHint(app, screen, cell);
    switch (cell.kind) {
      case CellKind::Amount:
        AmountStep(app, screen, cell);
        break;
      case CellKind::Rated:
        RateStep(app, screen, cell, &cell == lastRated);
        break;
      case CellKind::Name:
        NameStep(app, screen, cell);
        break;
      case CellKind::Shown:
        break;
    }
    if (cell.blankHintAfter) BlankInner(app, screen.hintRow);
    // Each answer is a step of its own: the recovery file has it at once,
    // subtotals and all, and a failure later on the screen keeps it.
    StoreSubtotals(app.ws, screen);
    BeginEditStep(app);
  }
  // Covers a screen without editable cells, where the loop stores nothing.
  StoreSubtotals(app.ws, screen);
  // The totals on the screen change only now, at the end of the pass, though the record had them
  // after each answer.
  PutSubtotals(app, screen);
  PanelColour(app);
  app.scr().ShowCursor(false);
  Put(app, screen.promptRow, kInnerCol, kSelectHelp);
  Put(app, screen.promptRow + 1, kInnerCol, Blanks(kInnerWidth));
  PutButton(app, screen.buttonRow, Button::Edit, false);
  // EXIT is raised to match the selection RunButtonBar starts with and returns to after each pass.
  PutButton(app, screen.buttonRow, Button::Exit, true);
}

void RunButtonBar(App& app, const CostGridScreen& screen) {
  Button selected = Button::Exit;
  for (;;) {
    app.scr().Locate(screen.buttonRow, selected == Button::Exit ? kExitCol : kEditCol);
    app.scr().ShowCursor(false);
    const std::string key = app.con.WaitKey();
    // With two buttons, left, right and Tab all come to the same switch.
    if (key == keys::kLeft || key == keys::kRight || key == keys::kTab) {
      const Button other = selected == Button::Exit ? Button::Edit : Button::Exit;
      PutButton(app, screen.buttonRow, other, true);
      PutButton(app, screen.buttonRow, selected, false);
      selected = other;
    } else if (key == keys::kEnter) {
      if (selected == Button::Exit) break;
      RunEditPass(app, screen);
      selected = Button::Exit;
    } else if (key == keys::kEsc) {
      // Esc leaves from either button and takes nothing back, as the answers are already in the
      // record.
      break;
    }
  }
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
}

void RunCostGrid(App& app, const CostGridScreen& screen) {
  OpenCostGrid(app, screen);
  RunEditPass(app, screen);
  RunButtonBar(app, screen);
}

}  // namespace mv

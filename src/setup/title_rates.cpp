#include "setup/title_rates.h"

#include <string>
#include <string_view>

#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/number.h"
#include "shell/numeric.h"
#include "shell/picture.h"

namespace mv {

namespace {

constexpr int kFirstRow = 9;
constexpr int kFeeRow = 13;
constexpr int kBuyerCol = 58;
constexpr int kOwnerCol = 68;

// The editable cells: BUYER and OWNER rates of the four bands, and the
// binder fee under the BUYER column (its OWNER place holds no cell).
float* RateCell(Settings& settings, int row, int col) {
  const bool buyer = col == kBuyerCol;
  switch (row) {
    case 9:
      return buyer ? &settings.TitleBuyerRate1 : &settings.TitleOwnerRate1;
    case 10:
      return buyer ? &settings.TitleBuyerRate2 : &settings.TitleOwnerRate2;
    case 11:
      return buyer ? &settings.TitleBuyerRate3 : &settings.TitleOwnerRate3;
    case 12:
      return buyer ? &settings.TitleBuyerRate4 : &settings.TitleOwnerRate4;
    default:
      return buyer ? &settings.TitleBinderFee : nullptr;
  }
}

// A BUYER rate's figure owns the cells up to the OWNER column, the others
// (OWNER rates and the fee, which has nothing beside it) up to column 80.
// They are blanked first, so nothing of a wider figure shown before stays,
// and a figure too wide for them shows as "%" and stars.
int CellRoom(int row, int col) {
  return col == kBuyerCol && row != kFeeRow ? kOwnerCol - kBuyerCol : RoomFrom(col);
}

void PutCell(App& app, int row, int col, std::string_view picture, float value) {
  const int room = CellRoom(row, col);
  Put(app, row, col, Blanks(room));
  Put(app, row, col, FormatPictureIn(picture, {value}, room));
}

struct RateRow {
  std::string_view label;
  float Settings::*buyer;
  float Settings::*owner;
};
constexpr RateRow kRateRows[] = {
    {"Less than $100,000        $", &Settings::TitleBuyerRate1, &Settings::TitleOwnerRate1},
    {"$100,000 - $500,000       $", &Settings::TitleBuyerRate2, &Settings::TitleOwnerRate2},
    {"$500,000 - $1,000,000     $", &Settings::TitleBuyerRate3, &Settings::TitleOwnerRate3},
    {"$1,000,000 - $10,000,000  $", &Settings::TitleBuyerRate4, &Settings::TitleOwnerRate4},
};
constexpr std::string_view kRatePicture = " ##.##";
constexpr std::string_view kFeePicture = "###.##";

// The example line's premium: $50,000 at the BUYER rate of band 1, plus the
// binder fee.
float ExamplePremium(const Settings& settings) {
  return Store(static_cast<double>(settings.TitleBuyerRate1) * 50 + settings.TitleBinderFee);
}

void DrawRateScreen(App& app) {
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  Put(app, 3, 30, "TITLE INSURANCE ");
  Put(app, 5, 10, "LOAN BALANCE DIVIDED BY 1000 * COST PER THOUSAND + ADD ON COST");
  Put(app, 7, 30, "                            RATE PER $1000 ");
  Put(app, 8, 30, "                            BUYER     OWNER");
  int row = kFirstRow;
  for (const RateRow& r : kRateRows) {
    Put(app, row, 31, r.label);
    PutCell(app, row, kBuyerCol, kRatePicture, app.settings.*r.buyer);
    PutCell(app, row, kOwnerCol, kRatePicture, app.settings.*r.owner);
    ++row;
  }
  Put(app, kFeeRow, 31, "COMMITMENT / BINDER FEE   $");
  PutCell(app, kFeeRow, kBuyerCol, kFeePicture, app.settings.TitleBinderFee);
  // Worked out once, here: an edit does not redraw it.
  const float example = ExamplePremium(app.settings);
  Put(app, 16, 10,
      FormatPictureIn(" EXAMPLE : $50,000 / 1000 * $##.##  +  $##.##  =   $###.##    ",
                      {app.settings.TitleBuyerRate1, app.settings.TitleBinderFee, example},
                      RoomFrom(10)));
  Put(app, 17, 5, "The program uses these Title Insurance Rates to calculate the Title");
  Put(app, 18, 5, "Insurance Amount for you. You can change the rates to suit your");
  Put(app, 19, 5, "application.");
  SelectPair(app, Pair::Status);
  Put(app, 22, 16, "Press Enter \x11\xC4\xC4\xD9 to Select or Change, Esc to EXIT");
  Put(app, 23, 16, "Use the \x1B \x1A \x18 \x19 cursor keys to move to Entry Item");
  SelectPair(app, Pair::Normal);
}

}  // namespace

void EditTitleRates(App& app) {
  ScreenModel& scr = app.scr();
  DrawRateScreen(app);
  int row = kFirstRow, col = kBuyerCol;
  // Whether the last cursor-down press ended on the fee row: a second press
  // there leaves the screen.
  bool downEndedOnFeeRow = false;
  for (;;) {
    scr.Locate(row, col);
    scr.ShowCursor(true);
    const std::string key = app.con.WaitKey();
    if (key == keys::kDown) {
      if (row < kFeeRow) {
        ++row;
      } else if (downEndedOnFeeRow) {
        break;
      }
      downEndedOnFeeRow = row == kFeeRow;
    } else if (key == keys::kUp) {
      if (row > kFirstRow) --row;
    } else if (key == keys::kLeft) {
      col = kBuyerCol;
    } else if (key == keys::kRight) {
      col = kOwnerCol;
    } else if (key == keys::kEsc) {
      break;
    } else if (key == keys::kEnter) {
      float* cell = RateCell(app.settings, row, col);
      if (!cell) break;
      app.entry.PromptRow = row;
      app.entry.PromptCol = col;
      app.entry.PromptWidth = 6;
      Put(app, row, col, Blanks(CellRoom(row, col)), Pair::Normal);
      ReadField(app);
      // Unlike the worksheet, an empty entry is 0, not the old value.
      *cell = Store(ParseNumber(FilterChars(app.entry.EditText, kAmountChars)));
      // A value that makes the example line overflow fails here, where the
      // table is put back; otherwise the screen could not be drawn again.
      ExamplePremium(app.settings);
      const bool fee = row == kFeeRow;
      SelectPair(app, Pair::Normal);
      PutCell(app, row, col, fee ? kFeePicture : kRatePicture, *cell);
      if (fee) break;
      ++row;
    }
  }
  scr.ShowCursor(false);
}

}  // namespace mv

#include "worksheet/screen.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "shell/colours.h"
#include "shell/picture.h"

namespace mv {

namespace {

struct Label {
  int row;
  int col;
  std::string_view text;  // UTF-8, turned into CP437 when written
};

constexpr Label kLabels[] = {
    {2, 1, "1►BUYER "},
    {2, 40, "2►SELLER"},
    {3, 1, "3►PROPERTY"},
    {4, 1, "5►SALES PRICE:"},
    {4, 29, "6►DOWN PAYMENT"},
    {4, 56, "7►LOAN AMOUNT"},
    {5, 1, "8►RATE %"},
    {5, 18, "8►TERM  "},
    {3, 46, "4►Loan Type: _ 1►Conv  2►FHA  3►VA"},
    {5, 37, "9►PMI/MIP/VA FEE FINANCED (Y/N)  _  %    "},
    {6, 4, "SALES COST"},
    {6, 45, "SALES COST"},
    {6, 22, "SELLER"},
    {6, 62, "SELLER"},
    {6, 34, "BUYER"},
    {6, 74, "BUYER"},
    {7, 1, "10►BROKERAGE %"},
    {8, 1, "11►LEGAL FEE'S...."},
    {9, 1, "12►SURVEY* ......."},
    {10, 1, "13►DIS-POINTS"},
    {11, 1, "14►LOAN ORIG*%    "},
    {12, 1, "15►LOAN BALANCE..."},
    {13, 1, "16►PMI/MIP ESCROW "},
    {14, 1, "17►INSPECTIONS    "},
    {15, 1, "18►TAX ESCROW....."},
    {16, 1, "19►TITLE INS.*    "},
    {7, 42, "20►HZD Ins. ESCROW"},
    {8, 42, "21►TRANSFER FEE..."},
    {9, 42, "22►OTHER ESCROW..."},
    {10, 42, "23►OTHER.........."},
    {11, 42, "24►OTHER.........."},
    {12, 42, "25►CREDIT REPORT* "},
    {13, 42, "26►RECORDING FEE* "},
    {14, 42, "27►PMI/MIP/VA     "},
    {15, 42, "28►APPRAISAL* ...."},
    {16, 42, "29►WARRANTY......."},
    {18, 1, "31►LESS SELLERS CREDITS $"},
    {18, 42, "30►LESS BUYERS CREDITS   $"},
    {21, 1, "32►Fee* "},
};

constexpr std::string_view kTitle =
    "                            SALES / PURCHASE WORKSHEET                          ";
constexpr std::string_view kName30 = "\\                            \\";
constexpr std::string_view kCost = "######.##";
constexpr std::string_view kTotal = "########.##";
constexpr std::string_view kPct = "#.###";

// room: the cells up to the next value on the row (drawn after this one),
// or up to column 80.
void PutValue(App& app, int row, int col, std::string_view picture, PicValue value, int room = 0) {
  Put(app, row, col, FormatPictureIn(picture, {value}, room > 0 ? room : RoomFrom(col)));
}

// What each row's values were drawn from, call by call: a row drawn from
// the same notes, in the same colours, holds the same cells. A picture is
// noted by where it is: every picture here is a fixed text of the program.
using RowNotes = std::array<std::string, kRows + 1>;

struct Note {
  const char* picture;
  std::uint32_t pictureSize;
  std::uint32_t bits;  // the number, or the size of the text that follows
  char kind;           // 'T' text, 'S' picture of a text, 'F' picture of a number
  std::uint8_t col;
  std::uint8_t room;
  std::uint8_t unused[5];  // no padding: notes compare as bytes
};
static_assert(std::has_unique_object_representations_v<Note>);

void AddNote(std::string& notes, const Note& note, std::string_view text = {}) {
  notes.append(reinterpret_cast<const char*>(&note), sizeof note);
  notes.append(text);
}

// Writes the values of one row of the worksheet, or of every row (row 0);
// with notes, writes nothing and notes what every row would be drawn from.
struct ValueWriter {
  App& app;
  int only = 0;
  RowNotes* notes = nullptr;
  bool Wanted(int row) const { return only == 0 || row == only; }
  std::string& NotesOf(int row) { return (*notes)[static_cast<std::size_t>(row)]; }
  void Text(int row, int col, std::string_view text) {
    if (notes != nullptr) {
      AddNote(NotesOf(row),
              {nullptr,
               0,
               static_cast<std::uint32_t>(text.size()),
               'T',
               static_cast<std::uint8_t>(col),
               0,
               {}},
              text);
    } else if (Wanted(row)) {
      Put(app, row, col, text);
    }
  }
  void Value(int row, int col, std::string_view picture, const PicValue& value, int room = 0) {
    if (notes != nullptr) {
      Note note{picture.data(),
                static_cast<std::uint32_t>(picture.size()),
                0,
                'F',
                static_cast<std::uint8_t>(col),
                static_cast<std::uint8_t>(room),
                {}};
      if (value.IsText()) {
        note.kind = 'S';
        note.bits = static_cast<std::uint32_t>(value.Text().size());
        AddNote(NotesOf(row), note, value.Text());
      } else {
        const float number = value.Number();
        std::memcpy(&note.bits, &number, sizeof number);
        AddNote(NotesOf(row), note);
      }
    } else if (Wanted(row)) {
      PutValue(app, row, col, picture, value, room);
    }
  }
  // A seller's figure must not run into the buyer's, nor a buyer's of the
  // left half into the labels of the right half.
  void Pair(int row, int sellerCol, int buyerCol, std::string_view picture, float seller,
            float buyer) {
    Value(row, sellerCol, picture, seller, buyerCol - sellerCol);
    Value(row, buyerCol, picture, buyer, buyerCol < 42 ? 42 - buyerCol : 0);
  }
};

// Items 10, 13 and 14 have room for one percent: the seller's when there is
// one, else the buyer's.
float ShownPct(float seller, float buyer) {
  return seller > 0 ? seller : buyer;
}

}  // namespace

namespace {

// A label's text in CP437, converted once: the rows are drawn again at
// every refresh.
const std::string& LabelText(const Label& l) {
  static const auto texts = [] {
    std::array<std::string, std::size(kLabels)> t;
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = Utf8ToCp437(kLabels[i].text);
    return t;
  }();
  return texts[static_cast<std::size_t>(&l - kLabels)];
}

}  // namespace

void DrawWorksheetLabels(App& app) {
  SelectPair(app, Pair::Status);
  Put(app, 1, 1, kTitle);
  PutDateHeading(app);
  SelectPair(app, Pair::Normal);
  for (const Label& l : kLabels) Put(app, l.row, l.col, LabelText(l));
}

namespace {

void DrawWorksheetValues(App& app, int only, RowNotes* notes = nullptr) {
  const Worksheet& ws = app.ws;
  ValueWriter w{app, only, notes};
  if (notes == nullptr) SelectPair(app, Pair::Normal);
  w.Text(2, 10, Blanks(30));
  w.Value(2, 10, kName30, ws.BuyerName);
  w.Text(2, 50, Blanks(30));
  w.Value(2, 49, kName30, ws.SellerName);
  w.Text(3, 12, Blanks(30));
  w.Text(5, 70, Upper(ws.FeeFinanced));
  w.Value(5, 74, "##.###", ws.FinancedFeePct);
  w.Value(3, 12, kName30, ws.PropertyAddress);
  // Each figure keeps to the cells before the next label.
  w.Value(4, 16, " ########.##", ws.SalesPrice, 29 - 16);
  w.Value(4, 43, kTotal, ws.DownPayment, 56 - 43);
  w.Value(4, 69, kTotal, ws.LoanAmount);
  w.Value(5, 10, "##.##", ws.InterestRate, 18 - 10);
  w.Value(5, 26, "## ", ws.TermYears, 37 - 26);
  w.Text(3, 59, ws.LoanType);
  w.Value(7, 15, kPct, ShownPct(ws.SellerBrokeragePct, ws.BuyerBrokeragePct), 5);
  w.Pair(7, 20, 31, kCost, ws.SellerBrokerage, ws.BuyerBrokerage);
  w.Pair(8, 20, 31, kCost, ws.SellerLegal, ws.BuyerLegal);
  w.Pair(9, 20, 31, kCost, ws.SellerSurvey, ws.BuyerSurvey);
  w.Value(10, 15, kPct, ShownPct(ws.SellerPointsPct, ws.BuyerPointsPct), 5);
  w.Pair(10, 20, 31, kCost, ws.SellerPoints, ws.BuyerPoints);
  w.Value(11, 15, kPct, ShownPct(ws.SellerOriginationPct, ws.BuyerOriginationPct), 5);
  w.Pair(11, 20, 31, kCost, ws.SellerOrigination, ws.BuyerOrigination);
  w.Pair(12, 19, 30, "#######.##", ws.SellerLoanPayoff, ws.BuyerLoanPayoff);
  w.Pair(13, 20, 31, kCost, ws.SellerMipEscrow, ws.BuyerMipEscrow);
  w.Pair(14, 20, 31, kCost, ws.SellerInspections, ws.BuyerInspections);
  w.Pair(15, 20, 31, kCost, ws.SellerTaxEscrow, ws.BuyerTaxEscrow);
  w.Pair(16, 20, 31, kCost, ws.SellerTitleInsurance, ws.BuyerTitleInsurance);
  w.Pair(7, 60, 71, kCost, ws.SellerHazardEscrow, ws.BuyerHazardEscrow);
  w.Pair(8, 60, 71, kCost, ws.SellerTransferFee, ws.BuyerTransferFee);
  w.Pair(9, 60, 71, kCost, ws.SellerOtherEscrow, ws.BuyerOtherEscrow);
  if (!ws.Other1Name.empty()) {
    w.Text(10, 45, Blanks(15));
    w.Text(10, 45, ws.Other1Name);
  }
  w.Pair(10, 60, 71, kCost, ws.SellerOther1, ws.BuyerOther1);
  if (!ws.Other2Name.empty()) {
    w.Text(11, 45, Blanks(15));
    w.Text(11, 45, ws.Other2Name);
  }
  w.Pair(11, 60, 71, kCost, ws.SellerOther2, ws.BuyerOther2);
  w.Pair(12, 60, 71, kCost, ws.SellerCreditReport, ws.BuyerCreditReport);
  w.Pair(13, 60, 71, kCost, ws.SellerRecording, ws.BuyerRecording);
  // Item 27 shows a percent only when just one side has one.
  const float sellerIns = ws.SellerMortgageInsPct, buyerIns = ws.BuyerMortgageInsPct;
  if (sellerIns > 0 && !(buyerIns > 0))
    w.Value(14, 56, "#.##", sellerIns, 4);
  else if (buyerIns > 0 && !(sellerIns > 0))
    w.Value(14, 56, "#.##", buyerIns, 4);
  else
    w.Text(14, 56, "0.00");
  const std::string fee = Upper(ws.FeeFinanced);
  if (IsFhaLoan(ws) && (fee == "N" || fee == "Y")) w.Value(14, 56, "#.##", ws.FinancedFeePct, 4);
  w.Pair(14, 60, 71, kCost, ws.SellerMortgageIns, ws.BuyerMortgageIns);
  w.Pair(15, 20, 31, kCost, ws.SellerTaxEscrow, ws.BuyerTaxEscrow);
  w.Pair(15, 60, 71, kCost, ws.SellerAppraisal, ws.BuyerAppraisal);
  w.Pair(16, 60, 71, kCost, ws.SellerWarranty, ws.BuyerWarranty);
  w.Value(18, 71, kCost, ws.BuyerCredits);
}

}  // namespace

namespace {

// The rows of values as the worksheet last drew them, and what from. A row
// untouched since (the same stamp), to be drawn from the same notes in the
// same colours, holds what it would be drawn with: drawing it again only
// costs time. A refresh redraws just the rows that changed.
class DrawnRows {
 public:
  // Whether row holds what notes would draw; if so, the position and colour
  // that drawing it leaves are set again.
  bool Holds(App& app, int row, const std::string& notes) const {
    const Drawn& d = drawn_[static_cast<std::size_t>(row)];
    const ColourScheme& colours = app.settings.colours;
    if (d.stamp != app.scr().RowStamp(row) || d.fg != colours.TextFg || d.bg != colours.TextBg ||
        d.notes != notes)
      return false;
    SelectPair(app, Pair::Normal);
    app.scr().Locate(d.row, d.col);
    return true;
  }
  // Notes row as just drawn from notes.
  void Note(App& app, int row, const std::string& notes) {
    const ScreenModel& scr = app.scr();
    drawn_[static_cast<std::size_t>(row)] = {
        scr.RowStamp(row),           notes,     app.settings.colours.TextFg,
        app.settings.colours.TextBg, scr.Row(), scr.Col()};
  }
  void Forget() { drawn_ = {}; }

 private:
  struct Drawn {
    std::uint64_t stamp = 0;  // no row ever has stamp 0
    std::string notes;
    int fg = 0, bg = 0, row = 0, col = 0;
  };
  std::array<Drawn, kRows + 1> drawn_;
};

thread_local DrawnRows drawnRows;

}  // namespace

void ForgetDrawnWorksheetRows() {
  drawnRows.Forget();
}

void ShowWorksheetValues(App& app) {
  // Each row that holds values is written afresh with its labels, so that a
  // wider figure shown before leaves nothing behind; a row that holds what
  // it would be written with is left as it is.
  static thread_local RowNotes notes;  // emptied each time: only its room is kept
  for (std::string& n : notes) n.clear();
  DrawWorksheetValues(app, 0, &notes);
  for (int row = 2; row <= 16; ++row) {
    if (row == 6) continue;
    const std::string& n = notes[static_cast<std::size_t>(row)];
    if (drawnRows.Holds(app, row, n)) continue;
    RedrawWorksheetRow(app, row);
    drawnRows.Note(app, row, n);
  }
  DrawWorksheetValues(app, 18);
}

void RedrawWorksheetRow(App& app, int row) {
  Put(app, row, 1, Blanks(kCols), Pair::Normal);
  for (const Label& l : kLabels)
    if (l.row == row) Put(app, l.row, l.col, LabelText(l));
  DrawWorksheetValues(app, row);
}

void ShowResults(App& app, const WorksheetFigures& figures) {
  const Worksheet& ws = app.ws;
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  // Rows 17 to 20 hold only what is written here: blanked first, so that a
  // wider figure shown before leaves nothing behind.
  for (int row = 17; row <= 20; ++row) Put(app, row, 1, Blanks(kCols));
  Put(app, 17, 45, "TOTAL BUYERS COST     $");
  PutValue(app, 17, 69, kTotal, ws.BuyerTotalCost);
  Put(app, 17, 4, "TOTAL SELLERS COST   $");
  // The left figures keep to the cells before the right labels.
  PutValue(app, 17, 29, kTotal, ws.SellerTotalCost, 45 - 29);
  static const std::string kSellerCredits = Utf8ToCp437("31►LESS SELLERS CREDITS $");
  static const std::string kBuyerCredits = Utf8ToCp437("30►LESS BUYERS CREDITS   $");
  Put(app, 18, 1, kSellerCredits);
  PutValue(app, 18, 29, kTotal, ws.SellerCredits, 13);
  Put(app, 18, 42, kBuyerCredits);
  PutValue(app, 18, 71, kCost, ws.BuyerCredits);
  Put(app, 19, 4, "SALES PRICE          $");
  PutValue(app, 19, 29, kTotal, ws.SalesPrice, 45 - 29);
  if (IsFhaLoan(ws)) {
    Put(app, 19, 45, "PLUS FHA REQD TO CLOSE ");
    PutValue(app, 19, 69, kTotal, figures.FhaToClose);
  } else {
    Put(app, 19, 45, "PLUS DOWN PAYMENT     $");
    PutValue(app, 19, 69, kTotal, ws.DownPayment);
  }
  Put(app, 20, 4, "SELLERS NET PROCEEDS $");
  PutValue(app, 20, 29, kTotal, ws.SellerNetProceeds, 45 - 29);
  Put(app, 20, 45, "BUYER'S COST @ CLOSING$");
  PutValue(app, 20, 69, kTotal, ws.BuyerCashAtClosing);
}

void ShowPaymentLine(App& app) {
  const Worksheet& ws = app.ws;
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  // A payment too wide for its picture lengthens the line; what passes
  // column 80 is cut off, so the screen never scrolls.
  static const std::string kPaymentLine = Utf8ToCp437(
      "32►Fees + Pri####.##  Int####.##  Ins###.##  Tax###.## PMI###.## = Pmt $####.##");
  Put(app, 21, 1,
      FormatPictureIn(kPaymentLine,
                      {ws.PaymentPrincipal, ws.PaymentInterest, ws.MonthlyInsurance,
                       ws.MonthlyTaxes, ws.BuyerMipEscrow / 2, ws.TotalMonthlyPayment},
                      kCols));
}

}  // namespace mv

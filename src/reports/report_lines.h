// The printed sheets as constant tables of lines, run by one routine. A
// line is a short list of items (tab, text, a figure through a picture, a
// name, a control sequence), ended by CR LF unless it says otherwise.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "reports/printer.h"
#include "shell/date.h"
#include "state/fha_figures.h"
#include "state/record.h"

namespace mv {

// Values formed at print time; none of them is stored in the record.
struct Figures {
  float NonRecurring = 0;      // buyer's total less the prepaid escrows
  float PrepaidEscrow = 0;     // the buyer's total less the non-recurring costs
  float EarnestDeposited = 0;  // buyer credits less the three other credits
  float SellerAllowable = 0;   // the nine FHA-allowable items of each column
  float BuyerAllowable = 0;
  float AllowableTotal = 0;      // both columns
  float FhaRequiredToClose = 0;  // down payment less the buyer's allowable costs
  float FhaMinimumToClose = 0;   // the same, less the additional down payment
  float ClosingCostPaid = 0;     // by the purchaser, escrows aside
  float FhaInvestment = 0;       // FHA page 1 total investment
  float OtherClosingCost = 0;    // paid by the buyer, FHA page 2
  float FhaCashRequired = 0;     // FHA page 2 cash required at closing
  float BaseLoan = 0;            // loan less the financed fee
  float PremiumFactor = 0;       // the financed fee percent as a factor
  float MonthlyMortgageIns = 0;  // half the buyer's MIP escrow
  float MortgageLess500 = 0;     // maximum mortgage before the 500 is added
  float TotalInvestment = 0;     // buyer's page 2
  std::string Date;
  std::string LoanTypeName;
};

Figures FormFigures(const Worksheet& ws, const Date& today);

enum class Op : std::uint8_t { Tab, Text, Amount, Name, Plain, Send, StoreCash, Letterhead };
enum class When : std::uint8_t { Always, Fha, NotFha, Above50000, AtMost50000 };

struct Item {
  Op op = Op::Text;
  int col = 0;
  // The text, or the picture: textSize characters of the line's chars from
  // textAt. Kept in the line itself, so that the sheets are constant data
  // with no addresses in them to relocate at every start.
  std::uint16_t textAt = 0, textSize = 0;
  float Worksheet::*field = nullptr;
  float Worksheet::*field2 = nullptr;  // a second value in the same picture
  float Figures::*figure = nullptr;
  std::string Worksheet::*name = nullptr;
  std::string Figures::*figureText = nullptr;
  float FhaFigures::*fhaField = nullptr;  // the FHA figures beside the record
  std::string FhaFigures::*fhaText = nullptr;
  Sequence sequence{};
};

// An item as the sheets write it, its text beside it; L() puts the text
// into the line.
struct Part {
  Item item;
  std::string_view text{};
};

// The characters of one line's texts and pictures; the longest line is the
// fine print.
inline constexpr std::size_t kLineChars = 128;

struct Line {
  std::array<Item, 8> items{};
  std::array<char, kLineChars> chars{};
  int count = 0;
  bool lineEnd = true;
  When when = When::Always;
  int repeat = 1;

  std::string_view Text(const Item& item) const { return {&chars[item.textAt], item.textSize}; }
};

using W = Worksheet;
using F = Figures;

constexpr Part At(int col) {
  return {.item = {.op = Op::Tab, .col = col}};
}
constexpr Part Txt(std::string_view text) {
  return {.item = {}, .text = text};
}
constexpr Part Amt(float W::*field, std::string_view picture) {
  return {.item = {.op = Op::Amount, .field = field}, .text = picture};
}
constexpr Part Amt2(std::string_view picture, float W::*first, float W::*second) {
  return {.item = {.op = Op::Amount, .field = first, .field2 = second}, .text = picture};
}
constexpr Part Fig(float F::*figure, std::string_view picture) {
  return {.item = {.op = Op::Amount, .figure = figure}, .text = picture};
}
// A total printed and stored into BuyerCashAtClosing.
constexpr Part Cash(float F::*figure, std::string_view picture) {
  return {.item = {.op = Op::StoreCash, .figure = figure}, .text = picture};
}
constexpr Part Name(std::string W::*name) {
  return {.item = {.op = Op::Name, .name = name}};
}
constexpr Part FigText(std::string F::*text) {
  return {.item = {.op = Op::Name, .figureText = text}};
}
constexpr Part FhaAmt(float FhaFigures::*field, std::string_view picture) {
  return {.item = {.op = Op::Amount, .fhaField = field}, .text = picture};
}
constexpr Part FhaText(std::string FhaFigures::*text) {
  return {.item = {.op = Op::Name, .fhaText = text}};
}
constexpr Part Plain(float W::*field) {
  return {.item = {.op = Op::Plain, .field = field}};
}
constexpr Part Seq(Sequence s) {
  return {.item = {.op = Op::Send, .sequence = s}};
}
// The office's letterhead, after the set-up at the top of a report.
constexpr Part Letterhead() {
  return {.item = {.op = Op::Letterhead}};
}

template <class... P>
constexpr Line L(P... parts) {
  static_assert(sizeof...(P) <= 8);
  Line line;
  std::size_t at = 0;
  [[maybe_unused]] const auto put = [&](const Part& part) {
    // Evaluated where the sheets are compiled: a line too long stops the build.
    if (at + part.text.size() > kLineChars) throw "the texts of a line need more than kLineChars";
    Item item = part.item;
    item.textAt = static_cast<std::uint16_t>(at);
    item.textSize = static_cast<std::uint16_t>(part.text.size());
    for (const char c : part.text) line.chars[at++] = c;
    line.items[static_cast<std::size_t>(line.count++)] = item;
  };
  (put(parts), ...);
  return line;
}
constexpr Line NoEnd(Line line) {
  line.lineEnd = false;
  return line;
}
constexpr Line Only(When when, Line line) {
  line.when = when;
  return line;
}
constexpr Line Times(int n, Line line) {
  line.repeat = n;
  return line;
}

// Sixty underscores at 15, ten hyphens at 65.
inline constexpr std::string_view kRule =
    "____________________________________________________________";
inline constexpr std::string_view kTenHyphens = "----------";

// One sheet from its parts.
template <std::size_t... N>
constexpr auto Concat(const std::array<Line, N>&... parts) {
  std::array<Line, (N + ...)> out{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)), at += N),
   ...);
  return out;
}

// The closing block's fine print, shared by the estimates and FHA page 2:
// six lines at 25 and an empty line.
inline constexpr std::array kDisclaimer{
    L(At(25),
      Txt("This is to further advise that the undersigned Realtor being the person procuring the "
          "sale of the real")),
    L(At(25),
      Txt("property in question represents the Seller, Is the agent of the Seller and will be paid "
          "by the Seller.")),
    L(At(25),
      Txt("Buyer acknowledges that this instrument has been read and signed before any Contract "
          "for Sale and")),
    L(At(25), Txt("Purchase of real estate here in question has been signed. The above costs are "
                  "approximate and may not")),
    L(At(25),
      Txt("reflect Seller's escrows, Insurance, or prepayment penalties, if any. The Realtor does "
          "not warrant the")),
    L(At(25),
      Txt("accuracy of this estimate and assumes no responsibility for errors or omissions.")),
    L(),
};
inline constexpr std::string_view kSignatureLines =
    "__________________________________________________   "
    "_________________________________________________";
inline constexpr std::string_view kSignatureCaption = "                __ BUYER __ SELLER";
inline constexpr std::string_view kPage1Of2 =
    "                                                               Page 1 of 2";
inline constexpr std::string_view kPage2Of2 =
    "                                                               Page 2 of 2";

// Prints the lines that apply to this worksheet. A cash-at-closing total
// on them is stored into the record. A line with figures is also a table
// row: its texts as the label, then its figures.
void RunLines(Worksheet& ws, const FhaFigures& fha, PrinterChannel& ch, const Figures& figures,
              std::span<const Line> lines);

}  // namespace mv

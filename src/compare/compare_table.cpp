/*
 * Turns the worksheet and its versions into the texts of the comparison, one cell per column and
 * row. A constant table gives each row its label, its kind and the member it reads, and the row
 * number indexes that table directly. The versions are figured first into one set of columns, and
 * the cell functions then only read from it, either padded for screen and paper or bare for CSV.
 * Typed changes go the other way, through a pointer to the version's own entry for a row.
 */
#include "compare/compare_table.h"

#include <algorithm>
#include <cmath>

#include "reports/csv_table.h"
#include "shell/picture.h"

namespace mv {

namespace {

enum class Kind { Amount, Percent, LoanType, Code, VsNow };

// A row reads either a worksheet member or a difference held with a version's figures. Both stay
// null where the value depends on the loan type or is a code, and the kind then decides what is
// read. The rows must stand in the order of CompareRow, entries before figures, because callers
// use its values as row numbers.
struct RowOfTable {
  std::string_view label;
  Kind kind;
  float Worksheet::*field = nullptr;
  float VersionFigures::*vsNow = nullptr;
};

constexpr std::string_view kAmount = "##########.##";
constexpr std::string_view kPercent = "#########.###";
// One column less than the cell, so that a blank always parts neighbouring columns.
constexpr int kValueWidth = kCompareCellWidth - 1;

// clang-format off
constexpr RowOfTable kRows[kCompareRows] = {
    {" SALE PRICE ........", Kind::Amount, &Worksheet::SalesPrice},
    {" DOWN PAYMENT ......", Kind::Amount, &Worksheet::DownPayment},
    {" LOAN TYPE .........", Kind::LoanType},
    {" INTEREST RATE % ...", Kind::Amount, &Worksheet::InterestRate},
    {" TERM (YEARS) ......", Kind::Amount, &Worksheet::TermYears},
    {" BROKERAGE % .......", Kind::Percent, &Worksheet::SellerBrokeragePct},
    {" FEE FINANCED (Y/N) ", Kind::Code},
    {" PMI/MIP/VA FEE % ..", Kind::Percent},
    {" FHA APPRAISAL .....", Kind::Amount, &Worksheet::FhaAppraisedValue},
    {" LOAN AMOUNT .......", Kind::Amount, &Worksheet::LoanAmount},
    {" FINANCED FEE ......", Kind::Amount, &Worksheet::FinancedFee},
    {" SELLER'S COSTS ....", Kind::Amount, &Worksheet::SellerTotalCost},
    {" SELLER'S NET ......", Kind::Amount, &Worksheet::SellerNetProceeds},
    {" BUYER'S COSTS .....", Kind::Amount, &Worksheet::BuyerTotalCost},
    {" BUYER'S CASH ......", Kind::Amount, &Worksheet::BuyerCashAtClosing},
    {" PRIN. & INTEREST ..", Kind::Amount, &Worksheet::PrincipalInterest},
    {" TOTAL PAYMENT .....", Kind::Amount, &Worksheet::TotalMonthlyPayment},
    {" NET vs NOW ........", Kind::VsNow, nullptr, &VersionFigures::NetVsNow},
    {" CASH vs NOW .......", Kind::VsNow, nullptr, &VersionFigures::CashVsNow},
    {" PAYMENT vs NOW ....", Kind::VsNow, nullptr, &VersionFigures::PaymentVsNow},
};
// clang-format on

// The value right-aligned in the cell.
std::string Cell(std::string value) {
  // The cut also keeps the unsigned subtraction below from wrapping round.
  if (static_cast<int>(value.size()) > kValueWidth) value.resize(kValueWidth);
  return std::string(static_cast<std::size_t>(kCompareCellWidth) - value.size(), ' ') + value;
}

// +8,456.00: the sign, and the thousands marked, so that a difference
// reads at a glance.
std::string SignedWithCommas(float value) {
  std::string text = FormatPicture("####################.##", {value});
  text.erase(0, text.find_first_not_of(' '));
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  // Tested on the rounded text, so a difference of less than half a cent shows no sign, not even a
  // minus.
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  // Works leftward from the point, so earlier insertions do not shift later ones. 1234567.00 has
  // its point at 7: commas go in at 4 and then 1, giving 1,234,567.00. For 456.00 the first place
  // is 0 and no comma is set. The index is signed because it can drop below zero.
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(text.find('.')) - 3; at > 0; at -= 3)
    text.insert(static_cast<std::size_t>(at), ",");
  text.insert(0, zero ? "" : negative ? "-" : "+");
  // Too wide with its marks: as every other figure that does not fit.
  if (static_cast<int>(text.size()) > kValueWidth)
    return FormatPictureIn(kAmount, {value}, kValueWidth);
  return text;
}

// The reason of a failed version in lines of the value's width.
std::string ReasonLine(const std::string& why, int line) {
  std::string current;
  int at = 0;
  std::size_t i = 0;
  for (;;) {
    const std::size_t end = std::min(why.find(' ', i), why.size());
    const std::string word = why.substr(i, end - i);
    if (!current.empty() &&
        current.size() + 1 + word.size() > static_cast<std::size_t>(kValueWidth)) {
      if (at++ == line) return current;
      current.clear();
    }
    current += (current.empty() ? "" : " ") + word;
    if (end >= why.size()) break;
    i = end + 1;
  }
  return at == line ? current : std::string();
}

// A figure in its picture, or for a CSV table as that picture rounds it.
std::string Figure(std::string_view picture, float value, bool csv) {
  return csv ? CsvFigure(value, picture) : FormatPictureIn(picture, {value}, kValueWidth);
}

std::string ValueText(const Worksheet& ws, const VersionFigures* f, int row, bool csv) {
  const RowOfTable& line = kRows[row];
  switch (line.kind) {
    case Kind::Amount:
      return Figure(kAmount, ws.*line.field, csv);
    case Kind::Percent: {
      // The fee row names no member: an FHA loan keeps this percent in a different field from the
      // other loans. VersionEntry makes the same choice, so the percent typed is the one shown.
      const float pct = line.field ? ws.*line.field
                                   : (IsFhaLoan(ws) ? ws.FinancedFeePct : ws.BuyerMortgageInsPct);
      return Figure(kPercent, pct, csv);
    }
    case Kind::LoanType: {
      const std::string type = Upper(ws.LoanType);
      // Anything but 2 or 3, an empty type included, reads as conventional.
      return type == "2" ? "FHA" : type == "3" ? "VA" : "CONV";
    }
    case Kind::Code:
      return Upper(ws.FeeFinanced);
    case Kind::VsNow:
      // The worksheet's own column has no figures to compare with itself, so it stays blank here.
      if (!f) return {};
      return csv ? CsvFigure(f->*line.vsNow, kAmount) : SignedWithCommas(f->*line.vsNow);
  }
  return {};
}

}  // namespace

std::string_view CompareLabel(int row) {
  return kRows[row].label;
}

std::string CompareColumnName(int column) {
  // The worksheet counts as the first version, so column 1 is VERSION 2.
  return column == 0 ? "NOW" : "VERSION " + std::to_string(column + 1);
}

CompareColumns FigureComparison(const Worksheet& now, const FhaFigures& fha,
                                const Settings& settings, const Comparison& c) {
  CompareColumns out;
  out.now = now;
  for (int i = 0; i < kVersionCount; ++i) {
    const Version& v = c.versions[static_cast<std::size_t>(i)];
    out.used[static_cast<std::size_t>(i)] = v.used;
    // Each version is figured from the same worksheet, independently of the others. An unused one
    // keeps its default figures, so readers must look at its used flag first.
    if (v.used) out.versions[static_cast<std::size_t>(i)] = FigureVersion(now, fha, settings, v);
  }
  return out;
}

namespace {

std::string CellText(const CompareColumns& c, int column, int row, bool csv) {
  if (column == 0) return ValueText(c.now, nullptr, row, csv);
  const std::size_t i = static_cast<std::size_t>(column - 1);
  if (!c.used[i]) return {};
  const VersionFigures& f = c.versions[i];
  // A failed version still shows its entries, so they can be corrected. Its reason takes the place
  // of the figures, one wrapped line per row from the first figure row down.
  if (f.Failed() && row >= kCompareInputs) return ReasonLine(f.why, row - kCompareInputs);
  return ValueText(f.ws, &f, row, csv);
}

}  // namespace

std::string CompareCell(const CompareColumns& c, int column, int row) {
  return Cell(CellText(c, column, row, false));
}

std::string CompareCsvCell(const CompareColumns& c, int column, int row) {
  return CellText(c, column, row, true);
}

float* VersionEntry(Version& v, int row) {
  // For an FHA loan the down payment row edits the additional amount, while the table displays the
  // worksheet's DownPayment, so the cell need not show the number just typed.
  const bool fha = Upper(v.LoanType) == "2";
  switch (static_cast<CompareRow>(row)) {
    case CompareRow::SalesPrice:
      return &v.SalesPrice;
    case CompareRow::DownPayment:
      return fha ? &v.AdditionalDownPayment : &v.DownPayment;
    case CompareRow::InterestRate:
      return &v.InterestRate;
    case CompareRow::Term:
      return &v.TermYears;
    case CompareRow::BrokeragePct:
      return &v.SellerBrokeragePct;
    case CompareRow::FeePct:
      return fha ? &v.FinancedFeePct : &v.BuyerMortgageInsPct;
    case CompareRow::FhaAppraisal:
      return &v.FhaAppraisedValue;
    default:
      // The loan type and fee financed rows hold codes, not amounts, and the figure rows cannot be
      // typed. The comparison screen uses the pointer without a null check, so it must call this
      // only for amount entries.
      return nullptr;
  }
}

}  // namespace mv

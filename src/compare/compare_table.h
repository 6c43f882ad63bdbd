// What the comparison shows, on the screen and on paper alike: the row
// labels and, for each column (the worksheet as it stands, then versions 2
// to 4), the text of each row.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "money/comparison.h"
#include "state/comparison.h"
#include "state/fha_figures.h"
#include "state/record.h"
#include "state/settings.h"

namespace mv {

// The entries a version can change, then its figures.
enum class CompareRow {
  SalesPrice,
  DownPayment,
  LoanType,
  InterestRate,
  Term,
  BrokeragePct,
  FeeFinanced,
  FeePct,
  FhaAppraisal,
  LoanAmount,
  FinancedFee,
  SellerCosts,
  SellerNet,
  BuyerCosts,
  BuyerCash,
  PrincipalInterest,
  TotalPayment,
  NetVsNow,
  CashVsNow,
  PaymentVsNow,
};
inline constexpr int kCompareInputs = 9;
inline constexpr int kCompareRows = 20;

inline constexpr int kCompareLabelWidth = 20;
inline constexpr int kCompareCellWidth = 14;  // a blank, then 13 for the value

// " SALE PRICE ........", 20 characters.
std::string_view CompareLabel(int row);
// A column's heading: "NOW" for the worksheet (0), then "VERSION 2" to 4.
std::string CompareColumnName(int column);

// The worksheet and its versions worked out.
struct CompareColumns {
  Worksheet now;
  std::array<VersionFigures, kVersionCount> versions;
  std::array<bool, kVersionCount> used{};
};
CompareColumns FigureComparison(const Worksheet& now, const FhaFigures& fha,
                                const Settings& settings, const Comparison& c);

// The 14 characters of a cell: column 0 the worksheet, 1 to 3 the versions.
// An empty version shows blanks; one that failed shows its entries, and its
// reason over the figures' rows.
std::string CompareCell(const CompareColumns& c, int column, int row);

// The same cell in a CSV table: a figure as the cell rounds it, without
// blanks or thousands marks; a text as shown; empty for an empty version.
std::string CompareCsvCell(const CompareColumns& c, int column, int row);

// The worksheet's FHA down payment is typed as the part above the FHA
// minimum, and the mortgage insurance percent of an FHA loan is its MIP
// percent: the version's field a row's entry goes to.
float* VersionEntry(Version& v, int row);

}  // namespace mv

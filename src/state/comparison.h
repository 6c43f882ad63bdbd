// The side-by-side comparison kept with a worksheet: up to three versions
// of its sale, each the worksheet with a few of its entries changed.
#pragma once

#include <array>
#include <string>

#include "state/record.h"

namespace mv {

// One version's own entries. The rest of the record (the costs, the
// credits, the monthly fees) is the worksheet's. A version is made from the
// worksheet's entries as they stand when its first entry is typed.
struct Version {
  bool used = false;  // an empty version shows and keeps nothing
  float SalesPrice = 0;
  float DownPayment = 0;            // typed for a loan that is not FHA
  float AdditionalDownPayment = 0;  // typed for an FHA loan
  std::string LoanType;             // "1", "2" or "3"
  float InterestRate = 0;
  float TermYears = 0;
  float SellerBrokeragePct = 0;
  std::string FeeFinanced;
  float FinancedFeePct = 0;       // the FHA mortgage insurance percent
  float BuyerMortgageInsPct = 0;  // the PMI / VA fee percent of the other loans
  float FhaAppraisedValue = 0;

  bool operator==(const Version&) const = default;
};

inline constexpr int kVersionCount = 3;  // versions 2 to 4; the worksheet is 1

struct Comparison {
  std::array<Version, kVersionCount> versions;
  bool Empty() const { return *this == Comparison{}; }
  bool operator==(const Comparison&) const = default;
};

// A version's entry, for the tables that name, show, read and write them.
struct VersionAmount {
  const char* name;  // the companion file's name for it
  float Version::*version;
  float Worksheet::*record;
};
struct VersionCode {
  const char* name;
  std::string Version::*version;
  std::string Worksheet::*record;
};

inline constexpr std::array<VersionAmount, 9> kVersionAmounts{{
    {"sale_price", &Version::SalesPrice, &Worksheet::SalesPrice},
    {"down_payment", &Version::DownPayment, &Worksheet::DownPayment},
    {"additional_down_payment", &Version::AdditionalDownPayment, &Worksheet::AdditionalDownPayment},
    {"interest_rate", &Version::InterestRate, &Worksheet::InterestRate},
    {"term_years", &Version::TermYears, &Worksheet::TermYears},
    {"brokerage_pct", &Version::SellerBrokeragePct, &Worksheet::SellerBrokeragePct},
    {"mip_pct", &Version::FinancedFeePct, &Worksheet::FinancedFeePct},
    {"fee_pct", &Version::BuyerMortgageInsPct, &Worksheet::BuyerMortgageInsPct},
    {"fha_appraised_value", &Version::FhaAppraisedValue, &Worksheet::FhaAppraisedValue},
}};
inline constexpr std::array<VersionCode, 2> kVersionCodes{{
    {"loan_type", &Version::LoanType, &Worksheet::LoanType},
    {"fee_financed", &Version::FeeFinanced, &Worksheet::FeeFinanced},
}};

// The worksheet's entries as a version.
inline Version VersionOf(const Worksheet& ws) {
  Version v;
  v.used = true;
  for (const VersionAmount& a : kVersionAmounts) v.*a.version = ws.*a.record;
  for (const VersionCode& c : kVersionCodes) v.*c.version = ws.*c.record;
  return v;
}

}  // namespace mv

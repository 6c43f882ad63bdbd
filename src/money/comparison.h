// A version of the comparison worked out: the worksheet with the version's
// entries typed over it and then the worksheet's own recalculation, on a
// copy, so that each figure is the one the worksheet would show.
#pragma once

#include <string>

#include "state/comparison.h"
#include "state/fha_figures.h"
#include "state/record.h"
#include "state/settings.h"

namespace mv {

// The worksheet a version makes, before it is worked out: a copy of now with
// the version's entries stored as the worksheet's prompts store them (a new
// loan type sets its marks, and a conventional one has no FHA down payment;
// a new price or brokerage percent gives the brokerage amounts again).
Worksheet VersionWorksheet(const Worksheet& now, const Version& v);

struct VersionFigures {
  Worksheet ws;     // the version's record, worked out unless it failed
  FhaFigures fha;   // the FHA figures beside it
  std::string why;  // why it cannot be worked out; empty when it can
  // The version less the worksheet: net proceeds, cash at closing and the
  // total monthly payment.
  float NetVsNow = 0, CashVsNow = 0, PaymentVsNow = 0;
  bool Failed() const { return !why.empty(); }
};

// The version worked out as the worksheet works out an edit: the
// recalculation of the refresh, then the pass (totals, results, payment).
// A calculation that fails, a negative entry or a down payment above the
// sale price gives the reason instead, and the record with the entries
// alone.
VersionFigures FigureVersion(const Worksheet& now, const FhaFigures& fha, const Settings& settings,
                             const Version& v);

}  // namespace mv

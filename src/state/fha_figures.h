// FHA figures held beside the worksheet record: the FHA calculation and
// screen work them out again each time, so they are never saved.
#pragma once

#include <string>

namespace mv {

struct FhaFigures {
  float FhaAppraisalLimit = 0;
  std::string FhaAppraisalPctText;  // "97.75%" or "98.75%"
  float SellerAllowablePct = 0;
};

}  // namespace mv

// What the amortization worksheet keeps while it is open: the working values
// of its four entries, the calculation mode, the ending balance of the last
// run, and the half of an extended key its one-character reads have not
// taken yet. All of it starts afresh at every opening.
#pragma once

#include <array>
#include <string>

namespace mv {

struct AmortizationValues {
  float AdditionalPayment = 0;
  float IrregularPayment = 0;
  float AvailablePayment = 0;
  std::array<float, 4> ArmRates{};  // ArmRate2 to ArmRate5
  float AmortizationMode = 1;
  float EndingBalance = 0;
  std::string PendingChars;  // the scan code of an extended key, still to be read
};

}  // namespace mv

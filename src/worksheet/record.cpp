/*
 * Resets a worksheet by assigning a fresh one that first takes over a few texts.
 */
#include "worksheet/record.h"

#include <utility>

namespace mv {

void ClearWorksheet(Worksheet& ws) {
  Worksheet fresh;
  fresh.LegalOtherName = std::move(ws.LegalOtherName);
  fresh.EscrowOther1Name = std::move(ws.EscrowOther1Name);
  fresh.EscrowOther2Name = std::move(ws.EscrowOther2Name);
  // Covers indexes 21 to 34; index 35 is not carried over.
  for (int i = 22; i <= 35; ++i) fresh.ReservedText[i - 1] = std::move(ws.ReservedText[i - 1]);
  fresh.ReservedText[36] = std::move(ws.ReservedText[36]);
  ws = std::move(fresh);
}

}  // namespace mv

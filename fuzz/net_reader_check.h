// What the net sheet reader must hold to for any bytes at all: it either
// refuses them with a failure or fills every number with a finite value,
// and what it read is written again as a file that reads back the same, to
// the bit in every number.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "shell/failure.h"
#include "storage/net_format.h"

namespace mv {

// Returns whether the input was read; aborts when a rule is broken.
inline bool CheckNetReader(std::string_view input) {
  Worksheet ws;
  try {
    ReadNetSheet(input, ws);
  } catch (const Failure&) {
    return false;
  }
  for (const NetItem& item : NetItems())
    if (item.kind == NetItem::Kind::Number && !std::isfinite(*item.number(ws))) std::abort();
  const std::string once = WriteNetSheet(ws);
  Worksheet again;
  try {
    ReadNetSheet(once, again);
  } catch (const Failure&) {
    std::abort();  // the program wrote a file it cannot read
  }
  for (const NetItem& item : NetItems()) {
    if (item.kind != NetItem::Kind::Number) continue;
    const float was = *item.number(ws), is = *item.number(again);
    // Zero has no sign in the file.
    if (std::memcmp(&was, &is, sizeof was) != 0 && !(was == 0 && is == 0)) std::abort();
  }
  if (WriteNetSheet(again) != once) std::abort();
  return true;
}

}  // namespace mv

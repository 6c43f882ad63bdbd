/*
 * Collects printed bytes in memory and acts out stalls, cancellation and write faults.
 */
#include "support/memory_port.h"

#include "shell/failure.h"

namespace mv {

void MemoryPort::Write(std::string_view data) {
  if (data.empty()) return;
  if (!open) {
    open = true;
    cancelled = false;
    ++opens;
  }
  for (int i = 0; i < stalls && !cancelled; ++i) cancelled = giveUp && giveUp();
  if (cancelled) return;
  // Tested before the append, so a write that fails adds none of its bytes.
  if (failAfter >= 0 && static_cast<long>(bytes.size() + data.size()) > failAfter)
    throw RunTimeFailure("printer: write failed");
  bytes.append(data);
}

void MemoryPort::Close() {
  open = false;
}

}  // namespace mv

// The tests' printer: bytes kept in memory, a settable status byte, and an
// optional fault after a number of bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "reports/printer_port.h"

namespace mv {

class MemoryPort : public PrinterPort {
 public:
  std::uint8_t Status() override { return status; }
  void Write(std::string_view bytes) override;
  void Close() override;
  void Abandon() noexcept override { open = false; }
  void WhileWaiting(std::function<bool()> g) override { giveUp = std::move(g); }
  bool Cancelled() const override { return cancelled; }
  std::string SentTo() const override { return sentTo; }

  std::uint8_t status = 0x90;
  std::string bytes;  // everything sent, report after report
  int opens = 0;      // reports that sent at least one byte
  bool open = false;
  long failAfter = -1;  // a write that would pass this many bytes fails
  int stalls = 0;       // a slow destination: each write first waits this many times
  bool cancelled = false;
  std::function<bool()> giveUp;
  std::string sentTo = kDefaultPrinterDestination;
};

}  // namespace mv

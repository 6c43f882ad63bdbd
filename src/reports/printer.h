// What every report shares: the printer channel (column counter, tabs,
// numbers, line ends), the control sequences of each printer type, and the
// readiness check with its warning.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "reports/printer_port.h"
#include "shell/picture.h"

namespace mv {

// PrinterType values with control codes; any other value sends none.
inline constexpr int kEpsonLq2500 = 0;
inline constexpr int kIbmProprinter = 1;
inline constexpr int kLaserJet = 2;

enum class Sequence {
  ReportSetUp,           // A: seller's and buyer's estimates, schedule
  FhaPage1SetUp,         // B
  FhaPage2SetUp,         // C
  FinePrint,             // D, on the estimates
  FinePrintLineEnd,      // D, on FHA page 2 (with a line end on a LaserJet too)
  FootnoteLeadIn,        // E
  FootnoteLeadOut,       // F
  FhaAfterSignatures,    // G
  BuyerAfterSignatures,  // H
  PageEnd,               // P
};

// The bytes of a sequence for a printer type. A type without control codes
// gets the page end only.
std::string_view SequenceBytes(Sequence sequence, int printerType);

// The stream of one report. It counts columns (from 0): a byte of code 32
// or more moves on by one, CR goes back to 0, other control bytes leave the
// count alone. It knows nothing of where the bytes go.
class PrinterChannel {
 public:
  PrinterChannel(PrinterPort& port, int printerType) : port_(port), type_(printerType) {}
  // A report that failed half-way gives its destination back.
  ~PrinterChannel();
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  // Opening sends nothing: the port opens on the first byte.
  void Open();
  // Names the report for the port (seller, buyer, fha, schedule).
  void Kind(std::string_view kind) { port_.Describe(kind, type_); }
  // Closing a closed channel does nothing.
  void Close();

  void Text(std::string_view bytes);
  void LineEnd() { Text("\r\n"); }
  // Tab to column n (from 1): past it, a line end first; then blanks.
  void Tab(int column);
  // Values through a picture, as they come out.
  void Number(std::string_view picture, std::initializer_list<PicValue> values);
  // A number without picture: sign byte, number text, one blank.
  void Plain(float value);
  void Send(Sequence sequence) { Text(SequenceBytes(sequence, type_)); }

  int Column() const { return column_; }
  int PrinterType() const { return type_; }

 private:
  PrinterPort& port_;
  int type_;
  int column_ = 0;
  bool open_ = false;
};

// 1 when the printer on the port (always 1) counts as ready: the status
// byte as a signed word (status * 256) divided by 28672 is not 0, which
// holds for status bytes 0x70 to 0x90. No printer at all is not ready.
int PrinterReady(PrinterPort* printer, int port);
int ReadyFromStatus(std::uint8_t status);

}  // namespace mv

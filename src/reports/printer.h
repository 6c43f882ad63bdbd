// What every report shares: the printer channel (column counter, tabs,
// numbers, line ends), the control sequences of each printer type, and the
// readiness check with its warning.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "reports/printer_port.h"
#include "shell/picture.h"
#include "state/record.h"
#include "state/settings.h"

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

// What a report carries beside the record: the office's letterhead and the
// name of the worksheet's file.
struct ReportHeading {
  std::vector<std::string> letterhead;  // the office lines that are set, in order
  std::string office;                   // the first of them (office_name)
  std::string sheetFile;  // the worksheet's file name without .net; "" for one never saved
};
// The heading from the settings' office lines (UTF-8 in the settings file)
// and the worksheet's file name (UTF-8, as on the disk).
ReportHeading HeadingOf(const Settings& settings, const std::string& sheetFile);

// The report's own name ("Seller's estimate"), for a kind.
std::string ReportTitleName(std::string_view kind);
// What a port is told of a report of the kind from this worksheet (see
// ReportAbout): %n is the worksheet's file name, else the buyer's or else
// the seller's name in letters and digits, else "worksheet"; the title names
// the report, the name it shows (the seller's on the seller's estimate, the
// buyer's on the others) and the property; the author is the office, else
// the user.
ReportAbout AboutReport(std::string_view kind, const Worksheet& ws, const ReportHeading& heading);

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
  // What the report carries beside its worksheet; none by default.
  void SetHeading(ReportHeading heading) { heading_ = std::move(heading); }
  // Names the report for the port (seller, buyer, fha, schedule) and tells
  // it what the report is about.
  void Kind(std::string_view kind, const Worksheet& ws);
  // The letterhead's lines, each centred over the report's 60-column body
  // and ended; nothing without one.
  void Letterhead();
  // A line of the report as a table row, for the ports that keep tables.
  void Row(const std::vector<std::string>& cells) { port_.Row(cells); }
  // Whether rows are wanted at all; making them costs more than the bytes.
  bool KeepsTables() const { return port_.KeepsTables(); }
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
  ReportHeading heading_;
  int column_ = 0;
  bool open_ = false;
};

// 1 when the printer on the port (always 1) counts as ready: the status
// byte as a signed word (status * 256) divided by 28672 is not 0, which
// holds for status bytes 0x70 to 0x90. No printer at all is not ready.
int PrinterReady(PrinterPort* printer, int port);
int ReadyFromStatus(std::uint8_t status);

}  // namespace mv

// Where printed bytes go. Reports write through a PrinterChannel, which
// writes here; the port alone knows whether that is a printer device, a
// spool file or a command's standard input.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The spool file used when no destination is set, in the current directory.
inline constexpr const char* kDefaultPrinterDestination = "morvaldeen.prn";
inline constexpr const char* kPrinterEnvironment = "MORVALDEEN_PRINTER";

// What a report is about, for the destinations that name or title the
// documents they make.
struct ReportAbout {
  std::string name;    // %n in a file name: the worksheet's file, else a name
  std::string title;   // "Seller's estimate — JOHN A. VENDOR, 1200 HARBOR VIEW DRIVE"
  std::string author;  // the office that makes it
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // The PC printer status byte (0x90: not busy, selected).
  virtual std::uint8_t Status() = 0;
  // What the report about to be sent is: its kind (seller, buyer, fha,
  // schedule) and the printer type its codes are for. Only a port that lays
  // the report out itself needs to know.
  virtual void Describe(std::string_view /*kind*/, int /*printerType*/) {}
  // What the report is about (UTF-8 texts), told with its kind.
  virtual void About(const ReportAbout& /*about*/) {}
  // One line of the report as a table row (label and figures, or a
  // payment's figures), beside its bytes; only a port that keeps tables
  // needs it.
  virtual void Row(const std::vector<std::string>& /*cells*/) {}
  // Whether the port keeps tables: a report makes its rows only for one.
  virtual bool KeepsTables() const { return false; }
  // Sends bytes of the current report. The destination is opened by the
  // first byte of a report, so a report that sends nothing leaves no trace.
  // A fault throws RunTimeFailure.
  virtual void Write(std::string_view bytes) = 0;
  // Ends the report: flushes and closes the destination if it was opened;
  // nothing when it was not. A fault throws RunTimeFailure.
  virtual void Close() = 0;
  // Ends a report that failed: releases the destination, never throws.
  virtual void Abandon() noexcept = 0;
  // The destination as the user named it, for the set-up screen and the
  // command line's messages.
  virtual std::string Destination() const { return {}; }

  // Called over and over while the destination keeps a report waiting (it
  // takes no bytes, or its command has not ended); returning true gives the
  // report up: nothing more is sent, and Close ends the command. There is
  // no time limit of the port's own.
  virtual void WhileWaiting(std::function<bool()> giveUp) { (void)giveUp; }
  // The report was given up.
  virtual bool Cancelled() const { return false; }
  // Where the last report went, as the user would look for it.
  virtual std::string SentTo() const { return kDefaultPrinterDestination; }
};

// The status byte from a parallel port (lp) driver's status register.
std::uint8_t PcStatusFromLp(int lpStatus);
// The status byte from a USB printer's port status.
std::uint8_t PcStatusFromUsb(int usbStatus);

// The real port for a destination: "|command" runs the command through the
// shell with the report on its standard input; a character device is a
// printer device whose status is read before each report; anything else is
// a file, appended to. A report that fails or is given up part-way into a
// file is cut back to where the file ended before it.
class DestinationPort : public PrinterPort {
 public:
  explicit DestinationPort(std::string destination);
  ~DestinationPort() override;
  DestinationPort(const DestinationPort&) = delete;
  DestinationPort& operator=(const DestinationPort&) = delete;

  std::uint8_t Status() override;
  void Write(std::string_view bytes) override;
  void Close() override;
  void Abandon() noexcept override;
  void WhileWaiting(std::function<bool()> giveUp) override { giveUp_ = std::move(giveUp); }
  bool Cancelled() const override { return cancelled_; }
  std::string SentTo() const override { return destination_; }

  std::string Destination() const override { return destination_; }

 private:
  [[noreturn]] void Fail(const std::string& why);
  void OpenDestination();
  void Flush();
  bool GiveUp();
  bool WaitForCommand(int& status);
  void Release() noexcept;

  std::string destination_;
  std::function<bool()> giveUp_;
  int fd_ = -1;
  pid_t child_ = -1;
  off_t fileStart_ = -1;  // a file's length before the report
  bool created_ = false;  // the report made the file
  std::string buffer_;
  bool cancelled_ = false;
};

// A destination's path with "~/" at its start standing for the home folder
// ($HOME, else the user's entry in the password file); any other path as
// it is.
std::string ExpandHome(const std::string& path);

// The destination: the --printer option when given, else the environment
// variable when set and not empty, else the default spool file.
std::string ChoosePrinterDestination(const char* option, const char* environment);

// The port main builds: "pdf:FILE", "text:FILE" and "csv:FILE" keep each
// report as a document (reports/document_port.h), anything else is a
// DestinationPort ("~/" at the start of a file's name is the home folder).
// standardOutput: a document destination "-" (pdf:-) may write to standard
// output, which is not the screen. Also makes a closed pipe an error to
// report, not a signal that ends the program.
std::unique_ptr<PrinterPort> MakePrinterPort(const std::string& destination,
                                             bool standardOutput = false);

}  // namespace mv

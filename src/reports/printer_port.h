// Where printed bytes go. Reports write through a PrinterChannel, which
// writes here; the port alone knows whether that is a printer device, a
// spool file or a command's standard input.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mv {

// The spool file used when no destination is set, in the current directory.
inline constexpr const char* kDefaultPrinterDestination = "morvaldeen.prn";
inline constexpr const char* kPrinterEnvironment = "MORVALDEEN_PRINTER";

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // The PC printer status byte (0x90: not busy, selected).
  virtual std::uint8_t Status() = 0;
  // What the report about to be sent is: its kind (seller, buyer, fha,
  // schedule) and the printer type its codes are for. Only a port that lays
  // the report out itself needs to know.
  virtual void Describe(std::string_view /*kind*/, int /*printerType*/) {}
  // Sends bytes of the current report. The destination is opened by the
  // first byte of a report, so a report that sends nothing leaves no trace.
  // A fault throws RunTimeFailure.
  virtual void Write(std::string_view bytes) = 0;
  // Ends the report: flushes and closes the destination if it was opened;
  // nothing when it was not. A fault throws RunTimeFailure.
  virtual void Close() = 0;
  // Ends a report that failed: releases the destination, never throws.
  virtual void Abandon() noexcept = 0;
  // The destination as the user named it, for the screens and messages.
  virtual std::string Destination() const { return {}; }
};

// The status byte from a parallel port (lp) driver's status register.
std::uint8_t PcStatusFromLp(int lpStatus);
// The status byte from a USB printer's port status.
std::uint8_t PcStatusFromUsb(int usbStatus);

// The real port for a destination: "|command" runs the command through the
// shell with the report on its standard input; a character device is a
// printer device whose status is read before each report; anything else is
// a file, appended to. A write that makes no progress for stallLimit, or a
// command that does not end that long after its input closes, is a fault.
class DestinationPort : public PrinterPort {
 public:
  explicit DestinationPort(std::string destination,
                           std::chrono::milliseconds stallLimit = std::chrono::seconds(10));
  ~DestinationPort() override;
  DestinationPort(const DestinationPort&) = delete;
  DestinationPort& operator=(const DestinationPort&) = delete;

  std::uint8_t Status() override;
  void Write(std::string_view bytes) override;
  void Close() override;
  void Abandon() noexcept override;

  std::string Destination() const override { return destination_; }

 private:
  void OpenDestination();
  void Flush();
  bool WaitForCommand(int& status) noexcept;
  void Release() noexcept;

  std::string destination_;
  std::chrono::milliseconds stallLimit_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::string buffer_;
  bool timedOut_ = false;  // reported once, in the next status byte
};

// The destination: the --printer option when given, else the environment
// variable when set and not empty, else the default spool file.
std::string ChoosePrinterDestination(const char* option, const char* environment);

// The port main builds: "pdf:FILE" and "text:FILE" keep each report as a
// document (reports/document_port.h), anything else is a DestinationPort.
// Also makes a closed pipe an error to report, not a
// signal that ends the program.
std::unique_ptr<PrinterPort> MakePrinterPort(const std::string& destination);

}  // namespace mv

// The destinations that keep each report as a document: "pdf:FILE" lays the
// report out on Letter pages as a PDF, "text:FILE" as UTF-8 text with the
// printer's codes taken out and the form feeds kept.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "reports/printer_port.h"

namespace mv {

enum class DocumentFormat { Pdf, Text };

// Recognises "pdf:FILE" and "text:FILE"; false for every other destination.
bool ParseDocumentDestination(std::string_view destination, DocumentFormat& format,
                              std::string& pattern);

// A report's file name: in the pattern, %s is the report's kind, %d the
// local date and time (20261224-103500) and %% a per cent sign.
std::string ReportFileName(std::string_view pattern, std::string_view kind, std::time_t when);

// Collects one report's bytes and writes the document when the report
// closes, whole or not at all (ReplaceFile).
class DocumentPort : public PrinterPort {
 public:
  DocumentPort(
      DocumentFormat format, std::string pattern,
      std::function<std::time_t()> clock = [] { return std::time(nullptr); });

  std::uint8_t Status() override { return 0x90; }
  void Describe(std::string_view kind, int printerType) override;
  void Write(std::string_view bytes) override;
  void Close() override;
  void Abandon() noexcept override;
  std::string Destination() const override;

  // The file the last report went to.
  const std::string& LastFile() const { return lastFile_; }
  std::string SentTo() const override { return lastFile_; }

 private:
  DocumentFormat format_;
  std::string pattern_;
  std::function<std::time_t()> clock_;
  std::string kind_ = "report";
  int printerType_ = 0;
  std::string bytes_;
  bool open_ = false;
  std::time_t started_ = 0;
  std::string lastFile_;
};

// Writes a whole report file or nothing, as a save does (WriteWholeFile in
// storage/disk.h): a link is written through, a read-only file or a folder
// refused, a FIFO or a device written straight into. A fault throws
// RunTimeFailure.
void ReplaceFile(const std::string& path, std::string_view content);

}  // namespace mv

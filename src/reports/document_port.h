// The destinations that keep each report as a document: "pdf:FILE" lays the
// report out on Letter pages as a PDF, "text:FILE" as UTF-8 text with the
// printer's codes taken out and the form feeds kept, "csv:FILE" as a table
// of its lines. FILE may also be "|COMMAND" (the document on the command's
// standard input) or "-" (standard output, for --print).
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/printer_port.h"

namespace mv {

enum class DocumentFormat { Pdf, Text, Csv };

// Recognises "pdf:FILE", "text:FILE" and "csv:FILE"; false for every other
// destination.
bool ParseDocumentDestination(std::string_view destination, DocumentFormat& format,
                              std::string& pattern);

// A report's file name: in the pattern, %s is the report's kind, %n the
// worksheet's name (ReportAbout::name), %d the local date and time
// (20261224-103500) and %% a per cent sign.
std::string ReportFileName(std::string_view pattern, std::string_view kind, std::string_view name,
                           std::time_t when);
// Whether the pattern makes names that change from report to report (%s,
// %n or %d).
bool IsFileNamePattern(std::string_view pattern);
// The name with "-N" put before its extension (the last "." of its last
// part that does not start it): estimate.pdf, 2 -> estimate-2.pdf.
std::string NumberedFileName(std::string_view path, int n);

// Collects one report's bytes (or rows) and writes the document when the
// report closes, whole or not at all (ReplaceFile). A name made from a
// pattern never replaces a file made in the second the report started or
// later (another report of the same moment): "-2", "-3" ... go before the
// extension. A name without a pattern is replaced by every report.
class DocumentPort : public PrinterPort {
 public:
  DocumentPort(
      DocumentFormat format, std::string pattern,
      std::function<std::time_t()> clock = [] { return std::time(nullptr); });
  ~DocumentPort() override;

  std::uint8_t Status() override { return 0x90; }
  void Describe(std::string_view kind, int printerType) override;
  void About(const ReportAbout& about) override { about_ = about; }
  void Row(const std::vector<std::string>& cells) override;
  bool KeepsTables() const override { return format_ == DocumentFormat::Csv; }
  void Write(std::string_view bytes) override;
  void Close() override;
  void Abandon() noexcept override;
  std::string Destination() const override;
  void WhileWaiting(std::function<bool()> giveUp) override;
  bool Cancelled() const override;

  // "-" writes to this descriptor; without one (the program's screen is on
  // standard output) such a report fails.
  void UseStandardOutput(int fd) { standardOutput_ = fd; }

  // The file the last report went to.
  const std::string& LastFile() const { return lastFile_; }
  std::string SentTo() const override { return lastFile_; }

 private:
  void Open();
  std::string Content(const std::string& bytes, const std::vector<std::vector<std::string>>& rows,
                      const std::string& where) const;
  std::string FreeName(const std::string& path) const;

  DocumentFormat format_;
  std::string pattern_;
  std::function<std::time_t()> clock_;
  std::string kind_ = "report";
  int printerType_ = 0;
  ReportAbout about_;
  std::string bytes_;
  std::vector<std::vector<std::string>> rows_;
  bool open_ = false;
  std::time_t started_ = 0;
  std::string lastFile_;
  int standardOutput_ = -1;
  std::unique_ptr<PrinterPort> command_;  // the |COMMAND the documents go to
};

// Writes a whole report file or nothing, as a save does (WriteWholeFile in
// storage/disk.h): a link is written through, a read-only file or a folder
// refused, a FIFO or a device written straight into. A fault throws
// RunTimeFailure.
void ReplaceFile(const std::string& path, std::string_view content);

}  // namespace mv

#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>

#include "app/edit_loop.h"
#include "compare/compare_report.h"
#include "files/file_list.h"
#include "money/figures.h"
#include "reports/estimates.h"
#include "reports/printer.h"
#include "reports/schedule.h"
#include "shell/colours.h"
#include "shell/failure.h"
#include "shell/offline_console.h"
#include "state/app.h"
#include "storage/comparison_file.h"
#include "storage/disk.h"
#include "storage/net_format.h"

namespace mv {
namespace {

// Passes a report on to the real port and notes whether anything went.
class CountingPort : public PrinterPort {
 public:
  explicit CountingPort(PrinterPort& port) : port_(port) {}
  std::uint8_t Status() override { return port_.Status(); }
  void Describe(std::string_view kind, int printerType) override {
    port_.Describe(kind, printerType);
  }
  void About(const ReportAbout& about) override { port_.About(about); }
  void Row(const std::vector<std::string>& cells) override { port_.Row(cells); }
  bool KeepsTables() const override { return port_.KeepsTables(); }
  void Write(std::string_view bytes) override {
    sent_ += bytes.size();
    port_.Write(bytes);
  }
  void Close() override { port_.Close(); }
  void Abandon() noexcept override { port_.Abandon(); }
  std::string Destination() const override { return port_.Destination(); }
  std::size_t Sent() const { return sent_; }

 private:
  PrinterPort& port_;
  std::size_t sent_ = 0;
};

// A failure's line for the user starts a sentence; here it follows a colon.
// Only an ordinary first word ("Cannot") is lowered: a line may start with
// a file's name ("SMITH.net line 3, ..."), which keeps its letters.
std::string Lowered(std::string line) {
  const std::size_t end = std::min(line.find(' '), line.size());
  bool word = end > 1 && line[0] >= 'A' && line[0] <= 'Z';
  for (std::size_t i = 1; word && i < end; ++i) word = line[i] >= 'a' && line[i] <= 'z';
  if (word) line[0] = static_cast<char>(line[0] + 32);
  return line;
}

// A told failure of printing names the destination and the cause already.
std::string PrintingFailure(const std::exception& e, const std::string& where) {
  const auto* told = dynamic_cast<const Failure*>(&e);
  if (told != nullptr && told->told) return Lowered(e.what());
  return "cannot print to " + where + ": " + e.what();
}

// The saved worksheet opened into a cleared record, then worked out by
// workOut. False, with the line on err, when the file cannot be read or
// worked out.
bool OpenSavedWorksheet(const std::string& file, Worksheet& ws, std::string& err,
                        const std::function<void()>& workOut) {
  const std::filesystem::path path(file);
  Disk disk(path.has_parent_path() ? path.parent_path().string() : std::string("."));
  try {
    ClearWorksheet(ws);
    const std::string name = path.filename().string();
    ReadNetSheet(ReadWholeFile(disk, name), ws, NameForScreen(name));
    workOut();
    return true;
  } catch (const FileNotFound&) {
    err = "morvaldeen: cannot open " + file + ": no such file\n";
  } catch (const std::exception& e) {
    err = "morvaldeen: cannot open " + file + ": " + Lowered(e.what()) + "\n";
  }
  return false;
}

// What the worksheet works out after an open, before it waits for a
// choice: the pass of the worksheet, the record's items included.
void WorkOutOpenedWorksheet(Worksheet& ws, FhaFigures& fha, const Settings& settings) {
  Refigure(ws, fha, settings, true);
}

// The versions beside a saved worksheet; false, with the line on err, when
// there are none to compare or their file is damaged.
bool OpenSavedVersions(const std::string& file, Comparison& versions, std::string& err) {
  const std::filesystem::path path(file);
  Disk disk(path.has_parent_path() ? path.parent_path().string() : std::string("."));
  std::string damaged;
  versions = OpenComparisonBeside(disk, path.filename().string(), damaged);
  if (!damaged.empty()) {
    err = "morvaldeen: cannot compare " + file + ": " + Lowered(damaged) + "\n";
    return false;
  }
  if (versions.Empty()) {
    err = "morvaldeen: nothing to compare in " + file + ": it has no versions (" +
          CompanionName(path.filename().string()) + ")\n";
    return false;
  }
  return true;
}

}  // namespace

int PrintSavedWorksheet(char report, const std::string& file, PrinterPort& port,
                        const Settings& settings, std::string& err) {
  Worksheet ws;
  FhaFigures fha;
  if (!OpenSavedWorksheet(file, ws, err, [&] { WorkOutOpenedWorksheet(ws, fha, settings); }))
    return 1;
  Comparison versions;
  if (report == 'C' && !OpenSavedVersions(file, versions, err)) return 1;
  CountingPort counted(port);
  const std::string where = port.Destination();
  try {
    if (PrinterReady(&counted, 1) == 0) {
      err = "morvaldeen: cannot print to " + where + ": the printer is not ready\n";
      return 1;
    }
    PrinterChannel ch(counted, settings.PrinterType);
    ch.SetHeading(HeadingOf(settings, std::filesystem::path(file).stem().string()));
    const Date today = LocalDate();
    switch (report) {
      case 'S':
        PrintEstimateReport(EstimateReport::Seller, ws, fha, today, ch);
        break;
      case 'B':
        PrintEstimateReport(EstimateReport::Buyer, ws, fha, today, ch);
        break;
      case 'W':
        PrintEstimateReport(EstimateReport::FhaWorksheet, ws, fha, today, ch);
        break;
      case 'C':
        PrintComparisonReport(FigureComparison(ws, fha, settings, versions), today, ch);
        break;
      default:
        // The amortization worksheet as it opens: its values afresh.
        PrintSchedule(ws, AmortizationValues{}, today, ch);
        break;
    }
  } catch (const std::exception& e) {
    err = "morvaldeen: " + PrintingFailure(e, where) + "\n";
    return 1;
  }
  if (counted.Sent() == 0) {
    err = "morvaldeen: nothing to print from " + file +
          ": the schedule needs a loan amount, a rate and a term above 0\n";
    return 1;
  }
  return 0;
}

int ShowSavedWorksheet(const std::string& file, const Settings& settings, std::FILE* out,
                       std::string& err) {
  OfflineConsole con;
  App app(con);
  app.settings = settings;
  ApplyColourScheme(app.settings);
  if (!OpenSavedWorksheet(file, app.ws, err, [&] { ShowOpenedWorksheet(app); })) return 1;
  errno = 0;
  const std::string text = app.scr().DumpUtf8();
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0)
    return 0;
  err = "morvaldeen: cannot write the worksheet to standard output" +
        (errno != 0 ? ": " + ErrorWords(errno) : std::string()) + "\n";
  return 1;
}

}  // namespace mv

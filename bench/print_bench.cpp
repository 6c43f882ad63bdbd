// Printing: the 360-month amortization schedule to a spool file, and the
// estimate sheets into memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "reports/estimates.h"
#include "reports/printer_port.h"
#include "reports/report_fixture.h"
#include "reports/schedule.h"

namespace {

void BM_ScheduleToFile(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("mv-bench-" + std::to_string(::getpid()) + ".prn");
  mv::DestinationPort port(file.string());
  mv::test::Session s;
  s.app.ws = mv::test::FilledWorksheet();
  s.app.printer = &port;
  // Summed over every pass, because SetBytesProcessed wants the total for the whole run, not the
  // size of one file.
  long bytes = 0;
  for (auto _ : state) {
    mv::test::ScheduleChoice(s.app);
    // The clock is stopped while the file is measured and deleted, so the time covers the schedule
    // alone and each pass starts with no file at that path.
    state.PauseTiming();
    bytes += static_cast<long>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(bytes);
  std::filesystem::remove(file);
}
BENCHMARK(BM_ScheduleToFile)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
// A fixed number, for callgrind (--toggle-collect='*PrintAmortizationSchedule*'),
// beside TenSchedulesOnATerminal.
BENCHMARK(BM_ScheduleToFile)->Name("TenSchedulesOnTheTestConsole")->Iterations(10);

void BM_BuyerEstimateToMemory(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the timed loop, so making the session counts in the figure along with the
    // printing.
    mv::test::PrintSession s("B\r");
    s.Run(mv::test::PrintChoice);
    // Keeps the optimizer from treating the printed bytes as unused.
    benchmark::DoNotOptimize(s.port.bytes.data());
  }
}
BENCHMARK(BM_BuyerEstimateToMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

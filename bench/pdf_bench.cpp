// The buyer's estimate printed to a pdf: destination, start to finished
// file: the report's lines, the layout, the drawing and the write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "reports/document_port.h"
#include "reports/estimates.h"
#include "reports/report_fixture.h"

namespace {

void BM_BuyerEstimateToPdf(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("mv-bench-" + std::to_string(::getpid()) + ".pdf");
  mv::DocumentPort port(mv::DocumentFormat::Pdf, file.string());
  for (auto _ : state) {
    mv::test::PrintSession s("B\r", mv::test::FilledFhaWorksheet());
    s.app.printer = &port;
    s.Run(mv::test::PrintChoice);
  }
  state.SetBytesProcessed(static_cast<long>(std::filesystem::file_size(file)) *
                          static_cast<long>(state.iterations()));
  std::filesystem::remove(file);
}
BENCHMARK(BM_BuyerEstimateToPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

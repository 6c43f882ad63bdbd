// The start-up scan of the recovery folder with 1,030 worksheets left behind
// by programs that are gone, under a limit of 1,024 file handles. For the
// instructions per leftover:
//
//     valgrind --tool=callgrind --collect-atstart=no
//         build/morvaldeen_bench --benchmark_filter=RecoveryScan
//
// the "Collected" figure divided by 1,030: the benchmark collects over the
// scan only. Its counters say how many were offered, how many more wait and
// how many were called damaged (none may be).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/user_files.h"
#include "support/sample_sales.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

constexpr int kLeftovers = 1030;

void BM_RecoveryScan(benchmark::State& state) {
  char folder[] = "/tmp/mv-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  const std::string stateDir = folder + std::string("/state");
  ::mkdir(stateDir.c_str(), 0700);
  mv::Worksheet ws = mv::test::ConventionalSale();
  for (int i = 0; i < kLeftovers; ++i) {
    ws.BuyerName = "BUYER " + std::to_string(i);
    std::ofstream(stateDir + "/recovery-" + std::to_string(100000 + i) + ".net", std::ios::binary)
        << mv::WriteRecoveryText(ws, "", true, 1798108500 + i);
  }
  rlimit before{};
  ::getrlimit(RLIMIT_NOFILE, &before);
  rlimit limit = before;
  limit.rlim_cur = 1024;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  std::size_t offered = 0, more = 0, notes = 0;
  for (auto _ : state) {
    mv::UserFiles files({folder + std::string("/config"), stateDir, {}});
    CALLGRIND_TOGGLE_COLLECT;
    offered = files.FindRecoverable().size();
    CALLGRIND_TOGGLE_COLLECT;
    more = files.MoreRecoverable();
    notes = files.TakeNotes().size();
  }
  ::setrlimit(RLIMIT_NOFILE, &before);
  std::size_t damaged = 0;
  for (const auto& e : std::filesystem::directory_iterator(stateDir))
    damaged += e.path().extension() == ".damaged";
  std::filesystem::remove_all(folder);
  state.counters["offered"] = static_cast<double>(offered);
  state.counters["more"] = static_cast<double>(more);
  state.counters["notes"] = static_cast<double>(notes);
  state.counters["damaged"] = static_cast<double>(damaged);
}
BENCHMARK(BM_RecoveryScan)->Name("RecoveryScan")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

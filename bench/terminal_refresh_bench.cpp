// The real terminal console on a pseudo-terminal, doing what a user does.
//
// A sale-price edit at the worksheet, typed key by key: the choice "5",
// ENTER, six digits, ENTER, and everything the worksheet does until it waits
// for the next choice. Each key is typed only when the console has gone to
// sleep waiting for it, as a person types, so every key wait renders the
// screen. Instructions per edit come from callgrind (release build):
//
//   valgrind --tool=callgrind --collect-atstart=no
//     build/morvaldeen_bench --benchmark_filter=TwentyEdits
//
// the "Collected" figure divided by 20: the benchmark collects over its
// edits only. MORVALDEEN_BENCH_BYTES=file keeps every byte the edits send,
// to compare two builds. EditsSendingEveryCell makes the same twenty edits
// with the console forgetting what the terminal shows before every refresh:
// what the row diff saves.
//
// TwentyVersionEdits does the same for a sale price typed into a version of
// the side-by-side comparison (six digits and TAB), to hold against it.
//
// Also: how often the console wakes while nobody types for two seconds, and
// the 360-month schedule printed while the console looks for ESC between
// the months (compare TenSchedulesOnTheTestConsole, callgrind with
// --toggle-collect='*PrintAmortizationSchedule*').
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/edit_loop.h"
#include "reports/printer_port.h"
#include "reports/report_fixture.h"
#include "reports/schedule.h"
#include "shell/colours.h"
#include "shell/terminal_console.h"
#include "state/app.h"
#include "state/record.h"
#include "storage/user_files.h"
#include "support/pseudo_terminal.h"

// Collection is switched on for the edits alone when run under callgrind.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// Types the next key each time the console goes to sleep; when a script is
// used up, asks for the next one.
class TypistConsole : public mv::TerminalConsole {
 public:
  TypistConsole(const mv::test::PseudoTerminal& pty, std::function<std::string()> next,
                bool everyCell)
      : pty_(pty), next_(std::move(next)), everyCell_(everyCell) {}

 protected:
  void BeforeSleep() override {
    if (everyCell_) ForgetShownCells();
    if (at_ == script_.size()) {
      script_ = next_();
      at_ = 0;
    }
    if (at_ < script_.size()) pty_.Type(script_.substr(at_++, 1));
  }

 private:
  const mv::test::PseudoTerminal& pty_;
  std::function<std::string()> next_;
  bool everyCell_;
  std::string script_;
  std::size_t at_ = 0;
};

// Each iteration is one edit, from the worksheet asleep at its choice to
// the worksheet asleep at its choice again.
void SalePriceEdits(benchmark::State& state, bool everyCell) {
  setenv("TERM", "xterm-256color", 1);
  mv::test::PseudoTerminal pty;
  const char* keep = std::getenv("MORVALDEEN_BENCH_BYTES");
  long edits = 0, before = 0, after = 0;
  bool started = false;
  TypistConsole console(
      pty,
      [&]() -> std::string {
        // Alternate two prices so that the figures change at every edit.
        const std::string edit = edits++ % 2 ? "5\r654321\r" : "5\r123456\r";
        if (edits == 1) return edit;  // the first edit leaves the first-pass hint: not counted
        if (!started) {
          if (keep) pty.CopyTo(keep);
          before = pty.Sent();
          started = true;
          CALLGRIND_TOGGLE_COLLECT;
        }
        if (state.KeepRunning()) return edit;
        CALLGRIND_TOGGLE_COLLECT;
        after = pty.Sent();
        return "q\rn";  // the edited worksheet is let go unsaved
      },
      everyCell);
  // Every edit leaves unsaved work: the recovery file is written, to a
  // folder of the benchmark's own.
  char folder[] = "/tmp/mv-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  mv::UserFiles files({folder + std::string("/config"), folder + std::string("/state"), {}});
  files.StartAutosave();
  mv::App app(console);
  app.files = &files;
  mv::ApplyColourScheme(app.settings);
  mv::ClearWorksheet(app.ws);
  mv::RunWorksheet(app);
  files.EndAutosave(false);
  std::filesystem::remove_all(folder);
  const double counted = static_cast<double>(edits - 2);
  state.counters["edits"] = counted;
  state.counters["bytes_per_edit"] = static_cast<double>(after - before) / counted;
}
void BM_SalePriceEditOnATerminal(benchmark::State& state) {
  SalePriceEdits(state, false);
}
void BM_SalePriceEditSendingEveryCell(benchmark::State& state) {
  SalePriceEdits(state, true);
}
BENCHMARK(BM_SalePriceEditOnATerminal)->Unit(benchmark::kMicrosecond);
// A fixed number of edits, for callgrind and for comparing two builds.
BENCHMARK(BM_SalePriceEditOnATerminal)->Name("TwentyEdits")->Iterations(20);
BENCHMARK(BM_SalePriceEditSendingEveryCell)->Name("EditsSendingEveryCell")->Iterations(20);

// The same on the side-by-side comparison: a sale price typed into a
// version and ended with TAB, which works that version out again, draws
// its column and autosaves; TAB goes on to the next version, round the
// three. From the comparison waiting for a key to waiting again.
void BM_VersionEditOnATerminal(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  mv::test::PseudoTerminal pty;
  long edits = 0, before = 0, after = 0;
  bool started = false;
  TypistConsole console(
      pty,
      [&]() -> std::string {
        const std::string edit = edits++ % 2 ? "654321\t" : "123456\t";
        if (edits == 1) return "S\r" + edit;  // opening the comparison: not counted
        if (!started) {
          before = pty.Sent();
          started = true;
          CALLGRIND_TOGGLE_COLLECT;
        }
        if (state.KeepRunning()) return edit;
        CALLGRIND_TOGGLE_COLLECT;
        after = pty.Sent();
        return "\x1bq\rn";
      },
      false);
  char folder[] = "/tmp/mv-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  mv::UserFiles files({folder + std::string("/config"), folder + std::string("/state"), {}});
  files.StartAutosave();
  mv::App app(console);
  app.files = &files;
  mv::ApplyColourScheme(app.settings);
  mv::ClearWorksheet(app.ws);  // the worksheet the edits above start from
  mv::RunWorksheet(app);
  files.EndAutosave(false);
  std::filesystem::remove_all(folder);
  const double counted = static_cast<double>(edits - 2);
  state.counters["edits"] = counted;
  state.counters["bytes_per_edit"] = static_cast<double>(after - before) / counted;
}
BENCHMARK(BM_VersionEditOnATerminal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VersionEditOnATerminal)->Name("TwentyVersionEdits")->Iterations(20);

// Returns from the wait for a key while nobody types for two seconds.
void BM_IdleWakeUps(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  mv::test::PseudoTerminal pty;
  mv::TerminalConsole console;
  for (auto _ : state) {
    const long before = console.WakeUps();
    std::thread typist([&] {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      pty.Type("x");
    });
    benchmark::DoNotOptimize(console.WaitKey());
    typist.join();
    state.counters["wake_ups_in_2s"] = static_cast<double>(console.WakeUps() - before);
  }
}
BENCHMARK(BM_IdleWakeUps)->Iterations(1)->Unit(benchmark::kMillisecond);

// The 360-month schedule into a spool file, printed through the terminal
// console, which looks for ESC after every month.
void BM_ScheduleToFileOnATerminal(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("mv-bench-tty-" + std::to_string(::getpid()) + ".prn");
  mv::DestinationPort port(file.string());
  mv::test::PseudoTerminal pty;
  {
    mv::TerminalConsole console;
    mv::App app(console);
    mv::ApplyColourScheme(app.settings);
    app.ws = mv::test::FilledWorksheet();
    app.printer = &port;
    app.con.Refresh();
    for (auto _ : state) {
      mv::PrintAmortizationSchedule(mv::PrintDeskOf(app), app.ws, app.amort);
      state.PauseTiming();
      std::filesystem::remove(file);
      state.ResumeTiming();
    }
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ScheduleToFileOnATerminal)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ScheduleToFileOnATerminal)->Name("TenSchedulesOnATerminal")->Iterations(10);

}  // namespace

// One worksheet edit through the real terminal console on a pseudo-terminal:
// the choice "5", ENTER, six digits of a sale price, ENTER, and the refresh
// that follows. Every key wait renders the screen, as at a real terminal.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/app.h"
#include "shell/colours.h"
#include "shell/terminal_console.h"
#include "worksheet/calculations.h"
#include "worksheet/prompts.h"
#include "worksheet/record.h"
#include "worksheet/screen.h"

namespace {

// The program's side of a pseudo-terminal as standard input and output, with
// a thread that reads (and drops) whatever the console sends.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    // MORVALDEEN_BENCH_BYTES=file keeps what was sent, to compare two builds.
    const char* keep = std::getenv("MORVALDEEN_BENCH_BYTES");
    if (keep) copy_ = std::fopen(keep, "ab");
    drain_ = std::thread([this] {
      char buf[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) bytes_ += n;
        if (n > 0 && copy_) std::fwrite(buf, 1, static_cast<size_t>(n), copy_);
      }
    });
  }
  ~PseudoTerminal() {
    std::fflush(stdout);
    dup2(savedIn_, STDIN_FILENO);
    dup2(savedOut_, STDOUT_FILENO);
    stop_ = true;
    drain_.join();
    if (copy_) std::fclose(copy_);
    close(savedIn_);
    close(savedOut_);
    close(slave_);
    close(master_);
  }
  // Bytes the console has sent so far (waits until the output has settled).
  long Sent() const {
    long last = -1;
    while (last != bytes_) {
      last = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
  }
  void Type(const std::string& keys) const {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  }

 private:
  int master_ = -1, slave_ = -1, savedIn_ = -1, savedOut_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<long> bytes_{0};
  std::FILE* copy_ = nullptr;
  std::thread drain_;
};

// One edit: the choice read at row 23, the price prompt and its refresh.
__attribute__((noinline)) void OneSalePriceEdit(mv::App& app) {
  app.scr().Locate(23, 57);
  const std::string choice = app.con.ReadLine();
  benchmark::DoNotOptimize(choice);
  mv::EnterSalesPrice(app);
  mv::ShowWorksheetValues(app);
  mv::ComputeCostTotals(app.ws);
  mv::ShowResults(app);
  mv::ComputePayment(app.ws);
  mv::ShowPaymentLine(app);
  app.con.Refresh();
}

void BM_SalePriceEditOnATerminal(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  PseudoTerminal pty;
  {
    mv::TerminalConsole console;
    mv::App app(console);
    mv::ApplyColourScheme(app.settings);
    mv::ClearWorksheet(app.ws);
    mv::SelectPair(app, mv::Pair::Normal);
    app.scr().Clear();
    mv::DrawWorksheetLabels(app);
    mv::ShowWorksheetValues(app);
    app.con.Refresh();
    const long before = pty.Sent();
    long n = 0;
    for (auto _ : state) {
      // Alternate two prices so that the figures change at every edit.
      pty.Type(++n % 2 ? "5\r123456\r" : "5\r654321\r");
      OneSalePriceEdit(app);
    }
    // What reaches the terminal per edit: the same whether every cell or
    // only the changed ones are handed to curses.
    state.counters["bytes_per_edit"] = static_cast<double>(pty.Sent() - before) / n;
  }
}
BENCHMARK(BM_SalePriceEditOnATerminal)->Unit(benchmark::kMicrosecond);
// A fixed number of edits, for comparing the bytes sent by two builds.
BENCHMARK(BM_SalePriceEditOnATerminal)->Name("TwentyEdits")->Iterations(20);

}  // namespace

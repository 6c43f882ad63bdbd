// The amortization runs of a 360-month loan: the arithmetic alone, and one
// whole run drawn on the test console (both runs of a balloon note, 720
// lines, no pauses).
#include <benchmark/benchmark.h>

#include "amortization/amortization.h"
#include "money/loan_math.h"
#include "shell/colours.h"
#include "support/run_console.h"

namespace {

void BM_TwoRunsArithmetic(benchmark::State& state) {
  mv::RunLoan loan;
  loan.loan = 100000;
  loan.rate = 9;
  loan.years = 30;
  loan.payment = 780;  // a balloon: the first run goes the whole term
  for (auto _ : state) {
    mv::RunTotals t = mv::ComputeRunTotals(loan, true);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_TwoRunsArithmetic);

void RunOnTestConsole(benchmark::State& state, int mode) {
  mv::test::RunConsole con;
  mv::App app(con);
  mv::ApplyColourScheme(app.settings);
  app.ws.LoanAmount = 100000;
  app.ws.InterestRate = 9;
  app.ws.TermYears = 30;
  app.amort.AmortizationMode = static_cast<float>(mode);
  if (mode == 4) app.amort.IrregularPayment = 780;
  if (mode == 5) app.amort.AdditionalPayment = 100;
  for (auto _ : state) {
    con.Type("\r");  // the key for the summary
    mv::RunAmortization(app);
    con.waits.clear();
    benchmark::DoNotOptimize(app.ws.PrincipalInterest);
  }
}

void BM_RunOnTestConsoleBalloon(benchmark::State& state) {
  RunOnTestConsole(state, 4);
}
BENCHMARK(BM_RunOnTestConsoleBalloon)->Unit(benchmark::kMillisecond);

void BM_RunOnTestConsoleExtra(benchmark::State& state) {
  RunOnTestConsole(state, 5);
}
BENCHMARK(BM_RunOnTestConsoleExtra)->Unit(benchmark::kMillisecond);

}  // namespace

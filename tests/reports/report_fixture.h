// A session printing the filled sale into memory, for the report tests and
// the benchmark.
#pragma once

#include <string>

#include "reports/estimates.h"
#include "reports/schedule.h"
#include "support/memory_port.h"
#include "support/sample_sales.h"
#include "support/session.h"

namespace mv::test {

// A session whose printer is in memory. The FHA figures beside the record
// are those of FilledFhaWorksheet.
struct PrintSession : Session {
  explicit PrintSession(const std::string& script = {}, const Worksheet& ws = FilledWorksheet())
      : Session(script) {
    app.ws = ws;
    app.fha.FhaAppraisalLimit = 123165;
    app.fha.FhaAppraisalPctText = "97.75%";
    app.printer = &port;
  }
  MemoryPort port;
};

// The print choices as the worksheet (P, V) and the amortize menu (P) make
// them, on a program's record and printer.
inline PrintDesk DeskOf(App& app) {
  return PrintDeskOf(app);
}
inline void PrintChoice(App& app) {
  PrintEstimates(DeskOf(app), app.ws, app.fha);
}
inline void ViewChoice(App& app) {
  ViewEstimates(DeskOf(app), app.ws, app.fha);
}
inline void ScheduleChoice(App& app) {
  PrintAmortizationSchedule(DeskOf(app), app.ws, app.amort);
}

}  // namespace mv::test

// The program's one context: what would otherwise be global state. Every
// screen procedure takes it by reference; the calculations take only the
// parts they read and write.
#pragma once

#include <string>

#include "amortization/amortization_values.h"
#include "calculator/calculator_values.h"
#include "fha/figures.h"
#include "shell/console.h"
#include "shell/settings.h"
#include "shell/ui.h"
#include "worksheet/record.h"

namespace mv {

class Disk;
class PrinterPort;
class UserFiles;

// Everything a step of the program may change. The failure trap copies it
// when a step starts and puts the copy back when the step fails, so every
// piece of program state belongs here, not beside the console.
struct AppState {
  Worksheet ws;
  FhaFigures fha;  // beside the record, not saved
  Settings settings;
  std::string NetFileName;
  EntryField entry;

  // The name (as typed, without ".net") of the file the worksheet was last
  // opened from or saved to; empty for a new worksheet.
  std::string SheetFile;
  // The worksheet as it was last saved, opened or cleared, to tell whether
  // it holds changes. KeptPending: taken at the edit loop's next pass, once
  // the worksheet has been worked out again. Recovered: a worksheet brought
  // back from a recovery file is unsaved until it is saved.
  Worksheet Kept;
  bool KeptPending = true;
  bool Recovered = false;

  // Main menu.
  bool QuitRequested = false;
  std::string MenuMessage;

  // Worksheet edit loop: 5 until the first-pass hint has shown.
  float WorksheetState = 0;

  AmortizationValues amort;  // amortization worksheet, while it is open
  CalculatorValues calc;     // calculator, for the whole run
};

struct App : AppState {
  explicit App(Console& console) : con(console) {}

  Console& con;
  ScreenModel& scr() { return con.Screen(); }
  // What the ground floor's drawing and entry helpers work on.
  operator Ui() { return {con, settings.colours, entry}; }
  Disk* disk = nullptr;            // the net sheet files' disk; nullptr: the current directory
  PrinterPort* printer = nullptr;  // where reports go; none is never ready
  UserFiles* files = nullptr;      // settings and recovery files; nullptr: none

  // The state as the running step found it; the trap puts it back when the
  // step fails, so a step changes everything or nothing.
  AppState StepStart;
  // In the new-worksheet walk every prompt is a step (BeginPromptStep).
  bool WalkSteps = false;
  // The trap is entering the worksheet again after a failure that was not a
  // missing file: its new-worksheet hint has been shown already.
  bool ResumingWorksheet = false;
};

// Whether the worksheet holds changes since it was last saved, opened or
// cleared.
inline bool Unsaved(const AppState& s) {
  return !s.KeptPending && (s.Recovered || !(s.ws == s.Kept));
}

// The worksheet as it stands counts as saved (or deliberately dropped) from
// the edit loop's next pass on.
inline void KeepWorksheet(AppState& s) {
  s.KeptPending = true;
  s.Recovered = false;
}

// Starts a step: one worksheet choice, one set-up item, or one prompt or
// cost screen of the new-worksheet walk.
inline void BeginStep(App& app) {
  app.StepStart = app;
}

}  // namespace mv

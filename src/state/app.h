// The program's one context: what would otherwise be global state. Every
// screen procedure takes it by reference; the calculations take only the
// parts they read and write.
#pragma once

#include <memory>
#include <string>

#include "shell/console.h"
#include "shell/ui.h"
#include "state/amortization_values.h"
#include "state/calculator_values.h"
#include "state/comparison.h"
#include "state/fha_figures.h"
#include "state/record.h"
#include "state/save_mark.h"
#include "state/settings.h"

namespace mv {

class Disk;
class PrinterPort;
class SheetLock;
class UserFiles;

// Everything a step of the program may change. The failure trap copies it
// when a step starts and puts the copy back when the step fails, so every
// piece of program state belongs here, not beside the console.
struct AppState {
  Worksheet ws;
  FhaFigures fha;       // beside the record, not saved
  Comparison versions;  // the side-by-side comparison, kept beside the worksheet
  Settings settings;
  std::string NetFileName;
  EntryField entry;

  SaveMark mark;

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
  SheetLock* lock = nullptr;       // the open worksheet file's lock; nullptr: none made
  // The printer of a destination set in the set-up menu, which printer
  // then points to.
  std::shared_ptr<PrinterPort> chosenPrinter;

  // The state as the running step found it; the trap puts it back when the
  // step fails, so a step changes everything or nothing.
  AppState StepStart;
  // In the new-worksheet walk every prompt is a step (BeginPromptStep).
  bool WalkSteps = false;
  // The file this program saved last, as it saved it: a save that failed
  // after its file was in place (the trap puts the save mark back) still
  // knows the file for its own.
  FileVersion lastSaved;
  // The trap is entering the worksheet again after a failure that was not a
  // missing file: its new-worksheet hint has been shown already.
  bool ResumingWorksheet = false;
};

inline bool Unsaved(const AppState& s) {
  return Unsaved(s.ws, s.versions, s.mark);
}

// Starts a step: one worksheet choice, one set-up item, or one prompt or
// cost screen of the new-worksheet walk.
inline void BeginStep(App& app) {
  app.StepStart = app;
}

}  // namespace mv

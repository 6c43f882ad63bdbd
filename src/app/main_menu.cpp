#include "app/main_menu.h"

#include <cctype>
#include <exception>

#include "setup/setup_menu.h"
#include "shell/colours.h"
#include "worksheet/edit_loop.h"

namespace mv {

namespace {

const std::string kShadeRow(kCols, cp437::kLightShade);

void DrawMainMenu(App& app) {
  ScreenModel& scr = app.scr();
  SelectPair(app, Pair::Normal);
  scr.Clear();
  scr.SetColour(15, 1);
  scr.ShowCursor(false);
  Put(app, 2, 1, kShadeRow);
  Put(app, 5, 1, kShadeRow);
  SelectPair(app, Pair::Normal);
  Put(app, 3, 28, "MORVALDEEN  1.46 Rev.1093");
  Put(app, 4, 28, "   REAL ESTATE PROGRAM   ");
  Put(app, 9, 20,
      "\x11"
      "1\x10     SALES / PURCHASE  WORKSHEET ");
  Put(app, 11, 20,
      "\x11"
      "2\x10     SYSTEM SET UP FILE/DEFAULTS");
  Put(app, 13, 20, "\x11Q\x10     QUIT/EXIT and RETURN TO DOS");
  scr.SetColour(15, 1);
  Put(app, 19, 1, kShadeRow);
  Put(app, 21, 1, kShadeRow);
  SelectPair(app, Pair::Normal);
  Put(app, 20, 30, app.MenuMessage);
  scr.Locate(20, 52);
}

// Waits for one of "12345Qq" and returns it upper-cased; other keys are
// ignored without a sound.
char ReadMenuChoice(App& app) {
  for (;;) {
    std::string key = app.con.WaitKey();
    if (key.size() != 1) continue;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (c == '1' || c == '2' || c == '3' || c == '4' || c == '5' || c == 'Q') return c;
  }
}

}  // namespace

void RunTrapped(App& app, bool inWorksheet, void (*action)(App&)) {
  for (;;) {
    const long keysAtEntry = app.con.KeysRead();
    BeginStep(app);
    FailureKind kind;
    std::string told;
    try {
      action(app);
      return;
    } catch (const Failure& f) {
      kind = f.kind;
      if (f.told) told = f.what();
    } catch (const std::exception&) {
      kind = FailureKind::Other;
    }
    static_cast<AppState&>(app) = app.StepStart;
    const bool drawnOnly = app.con.KeysRead() == keysAtEntry;
    if (HandleRunTimeFailure(app, kind, inWorksheet, drawnOnly, told) == TrapOutcome::Abandon)
      return;
    // A missing file starts the action afresh, hint and all; any other
    // failure only puts the worksheet back as it was before the step.
    app.ResumingWorksheet = inWorksheet && kind != FailureKind::FileNotFound;
  }
}

TrapOutcome HandleRunTimeFailure(App& app, FailureKind kind, bool inWorksheet, bool drawnOnly,
                                 std::string_view told) {
  ScreenModel& scr = app.scr();
  scr.ShowCursor(false);
  // No prompt of the failed step stays beside the message.
  Put(app, 23, 1, Blanks(kCols), Pair::Normal);
  if (!told.empty()) ShowStatusLine(app, told);
  scr.Locate(23, 25);
  SelectPair(app, Pair::Warning);
  app.con.Beep(2500, 2);
  if (kind == FailureKind::FileNotFound) {
    scr.Print("    File  Not  Found.                ");
    app.con.Pause(2);
    Put(app, 23, 25, "    Invalid Filename                 ", Pair::Normal);
  } else {
    scr.Print("         Invalid Entry Try Again     ");
    app.con.Pause(2);
  }
  SelectPair(app, Pair::Normal);
  if (!told.empty()) Put(app, 24, 1, Blanks(kCols));
  // A screen that fails again before it has read a key would fail for ever.
  if (drawnOnly) return TrapOutcome::Abandon;
  // The worksheet is entered again with its record intact whatever failed,
  // so an unsaved worksheet is never lost; the set-up menu starts again only
  // after a missing file.
  if (inWorksheet || kind == FailureKind::FileNotFound) return TrapOutcome::Reenter;
  return TrapOutcome::Abandon;
}

void RunMainMenu(App& app) {
  while (!app.QuitRequested) {
    DrawMainMenu(app);
    switch (ReadMenuChoice(app)) {
      case '1':
        ClearWorksheet(app.ws);
        RunTrapped(app, true, RunWorksheet);
        break;
      case '2':
        RunTrapped(app, false, RunSetupMenu);
        break;
      case 'Q':
        app.QuitRequested = true;
        break;
      default:
        app.MenuMessage = " Invalid Choice! Select Again. ";
        break;
    }
  }
}

void StartUp(App& app) {
  app.QuitRequested = false;
  app.MenuMessage = " Your Selection Please ";
  app.settings = Settings{};
  ApplyColourScheme(app.settings);
  app.scr().ShowCursor(false);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  RunMainMenu(app);
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
}

}  // namespace mv

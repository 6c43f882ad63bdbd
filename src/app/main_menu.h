// Start-up, the main menu and the one failure trap.
#pragma once

#include "shell/failure.h"
#include "state/app.h"

namespace mv {

// Start values of the settings, the colour scheme, then the main menu; when
// it ends, clears the screen.
void StartUp(App& app);
void RunMainMenu(App& app);

// Runs a main-menu action inside the trap: after a failure the action is
// started again or abandoned as HandleRunTimeFailure decides. Returns what
// the action answered (true for an action that answers nothing) when it ran
// to its end, false when the trap abandoned it.
bool RunTrapped(App& app, bool inWorksheet, bool (*action)(App&));
bool RunTrapped(App& app, bool inWorksheet, void (*action)(App&));

// What the trap decided for the action that failed.
enum class TrapOutcome { Reenter, Abandon };

// Shows the failure's message with its beep and pause and says whether the
// main-menu action starts again. inWorksheet: the worksheet was running;
// drawnOnly: it had not read a key since it was (re)entered; told: the
// line that says what failed (a file, the printer), shown on row 24 with
// the message, or nothing.
TrapOutcome HandleRunTimeFailure(App& app, FailureKind kind, bool inWorksheet, bool drawnOnly,
                                 std::string_view told = {});

}  // namespace mv

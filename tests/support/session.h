// A fresh program context on the test console for each test case.
#pragma once

#include <string>

#include "shell/colours.h"
#include "shell/failure.h"
#include "state/app.h"
#include "support/test_console.h"

namespace mv::test {

struct Session {
  explicit Session(const std::string& script = {}) : con(script), app(con) {
    ApplyColourScheme(app.settings);
  }
  // Runs a procedure on the scripted keys; true when it returned before the
  // script ran out, false when the script ended it.
  template <class F>
  bool Run(F&& procedure) {
    try {
      procedure(app);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  TestConsole con;
  App app;
};

}  // namespace mv::test

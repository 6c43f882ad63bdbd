// A console with its screen model and no terminal: no key ever comes,
// beeps and pauses take no time, and the date is the one it was given.
// Screens run on it where nobody is at the keyboard: showing a saved
// worksheet from the command line. (Reports need no console at all.)
#pragma once

#include <string>

#include "shell/console.h"
#include "shell/failure.h"

namespace mv {

class OfflineConsole : public Console {
 public:
  explicit OfflineConsole(Date today = LocalDate()) : today_(today) {}

  bool KeyWaiting() override { return false; }
  void Beep(int /*hz*/, int /*ticks*/) override {}
  void Pause(double /*seconds*/) override {}
  Date Today() override { return today_; }

 protected:
  // Waiting for a key here would wait for ever.
  std::string NextKey(bool wait) override {
    if (wait) throw RunTimeFailure("no keyboard to read a key from");
    return "";
  }

 private:
  Date today_;
};

}  // namespace mv

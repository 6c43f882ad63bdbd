#include "support/test_console.h"

#include "shell/failure.h"

namespace mv {

void TestConsole::Type(const std::string& script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\0' && i + 1 < script.size()) {
      keys_.push_back(script.substr(i, 2));
      ++i;
    } else {
      keys_.push_back(script.substr(i, 1));
    }
  }
}

std::string TestConsole::NextKey(bool /*wait*/) {
  // A polling loop with nothing scripted would spin for ever: end the run.
  if (keys_.empty()) throw ScriptEnded{};
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

void TestConsole::Beep(int hz, int ticks) {
  beeps.push_back({hz, ticks});
  clock += ticks / 18.2;
}

void TestConsole::Pause(double seconds) {
  pauses.push_back(seconds);
  pauseShots.push_back(Screen());
  if (keys_.empty()) clock += seconds;
}

}  // namespace mv

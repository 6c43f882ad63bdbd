/*
 * Feeds a script to the program key by key and turns beeps and pauses into records and virtual
 * time instead of real waiting.
 */
#include "support/test_console.h"

#include "shell/failure.h"

namespace mv {

namespace {

void Queue(std::deque<std::string>& queue, const std::string& script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    // A 0 byte that ends the script has no partner and goes in as a one-byte key.
    if (script[i] == '\0' && i + 1 < script.size()) {
      queue.push_back(script.substr(i, 2));
      ++i;
    } else {
      queue.push_back(script.substr(i, 1));
    }
  }
}

}  // namespace

void TestConsole::Type(const std::string& script) {
  Queue(keys_, script);
}

void TestConsole::TypeAhead(const std::string& keys) {
  Queue(typedAhead_, keys);
}

std::string TestConsole::NextKey(bool /*wait*/) {
  if (!typedAhead_.empty()) {
    std::string key = typedAhead_.front();
    typedAhead_.pop_front();
    return key;
  }
  // A polling loop with nothing scripted would spin for ever: end the run.
  if (keys_.empty()) throw ScriptEnded{};
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

void TestConsole::Beep(int hz, int ticks) {
  beeps.push_back({hz, ticks});
  // PC timer ticks, about 18.2 a second: 9 ticks add about 0.49 s.
  clock += ticks / 18.2;
}

void TestConsole::Pause(double seconds) {
  pauses.push_back(seconds);
  pauseShots.push_back(Screen());
  if (onPause) onPause();
  // Tested after onPause, so keys it types count: while a key is left, the clock stands still.
  if (keys_.empty() && typedAhead_.empty()) clock += seconds;
}

}  // namespace mv

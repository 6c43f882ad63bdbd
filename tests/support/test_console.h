// A console for tests: scripted keys in, the screen model out, a virtual
// clock for pauses and beeps, and a fixed date. When the script has no keys
// left, the next read throws ScriptEnded, which ends the run cleanly.
// Scripted keys are pressed one at a time, each when the program reads it;
// keys typed ahead (TypeAhead) are there already, are read first, and are
// what DropTypedKeys drops.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/console.h"

namespace mv {

struct BeepRecord {
  int hz;
  int ticks;
  bool operator==(const BeepRecord&) const = default;
};

class TestConsole : public Console {
 public:
  explicit TestConsole(const std::string& script = {}) { Type(script); }

  // Queues keys: each byte is one key, except that a 0 byte and the byte
  // after it form one extended key (use the keys:: constants).
  void Type(const std::string& script);
  std::size_t KeysLeft() const { return keys_.size(); }
  // Keys typed before the program reads again, in the same form as Type.
  void TypeAhead(const std::string& keys);
  std::size_t TypedAhead() const { return typedAhead_.size(); }

  bool KeyWaiting() override { return !typedAhead_.empty() || !keys_.empty(); }
  void DropTypedKeys() override {
    typedAhead_.clear();
    dropShots.push_back(Screen());
  }
  void Beep(int hz, int ticks) override;
  void Pause(double seconds) override;
  Date Today() override { return date; }
  void Refresh() override { refreshShots.push_back(Screen()); }

  // Shortcuts for tests.
  std::string Text(int row, int col, int width) const { return screen().Text(row, col, width); }
  std::string Row(int row) const { return screen().Text(row); }
  const Cell& At(int row, int col) const { return screen().At(row, col); }

  Date date{12, 22, 2026};
  double clock = 0;               // seconds of virtual time
  std::function<void()> onPause;  // what comes during a pause (a stop signal, say)
  std::vector<BeepRecord> beeps;
  std::vector<double> pauses;             // asked lengths, in order
  std::vector<ScreenModel> pauseShots;    // the screen as each pause began
  std::vector<ScreenModel> refreshShots;  // the screen as the program had it shown
  std::vector<ScreenModel> dropShots;     // the screen as typed-ahead keys were dropped

 protected:
  std::string NextKey(bool wait) override;

 private:
  const ScreenModel& screen() const { return const_cast<TestConsole*>(this)->Screen(); }
  std::deque<std::string> keys_;
  std::deque<std::string> typedAhead_;
};

}  // namespace mv

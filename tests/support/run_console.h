// A test console for the amortization run: the scripted keys serve only
// the waiting reads, so the run's look for a key between months finds none,
// except the keys put in typeAhead, which are waiting from the start. The
// screen is kept at every waiting read.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "support/test_console.h"

namespace mv::test {

class RunConsole : public TestConsole {
 public:
  using TestConsole::TestConsole;

  bool KeyWaiting() override {
    ++looks;
    if (escOnceRowShows > 0 && Screen().Text(escOnceRowShows) != std::string(80, ' ')) {
      typeAhead.push_back("\x1b");
      escOnceRowShows = 0;
    }
    return !typeAhead.empty();
  }

  std::deque<std::string> typeAhead;
  int escOnceRowShows = 0;         // ESC is typed once this row is no longer blank
  std::vector<ScreenModel> waits;  // the screen as each waiting read began
  int looks = 0;                   // times a waiting key was looked for

 protected:
  std::string NextKey(bool wait) override {
    if (!typeAhead.empty()) {
      std::string key = typeAhead.front();
      typeAhead.pop_front();
      return key;
    }
    if (wait) waits.push_back(Screen());
    return TestConsole::NextKey(wait);
  }
};

}  // namespace mv::test

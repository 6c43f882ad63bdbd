// The terminal console's wait for a key, in this process on a
// pseudo-terminal: it sleeps until a key or a signal comes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "shell/failure.h"
#include "shell/terminal_console.h"
#include "support/pseudo_terminal.h"

namespace mv {
namespace {

// Whatever goes wrong is only reported once the terminal is given back:
// until then standard output is the pseudo-terminal.
struct WaitOutcome {
  std::string key;
  long wakeUps = -1;
  int signal = 0;
  std::chrono::steady_clock::duration took{};
};

WaitOutcome WaitWhile(const std::function<void(test::PseudoTerminal&)>& meanwhile,
                      const std::function<void(Console&)>& first = {}) {
  setenv("TERM", "xterm-256color", 1);
  WaitOutcome out;
  test::PseudoTerminal pty;
  TerminalConsole console;
  if (first) first(console);
  const long before = console.WakeUps();
  std::thread other([&] { meanwhile(pty); });
  const auto start = std::chrono::steady_clock::now();
  try {
    out.key = console.WaitKey();
  } catch (const ProgramEnd& end) {
    out.signal = end.signal;
  }
  out.took = std::chrono::steady_clock::now() - start;
  other.join();
  out.wakeUps = console.WakeUps() - before;
  return out;
}

// Two seconds with nobody typing: the wait sleeps through them, and the key
// that ends them is read.
TEST(TerminalWait, IdleWaitSleepsUntilTheKey) {
  const WaitOutcome out = WaitWhile([](const test::PseudoTerminal& pty) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    pty.Type("x");
  });
  EXPECT_EQ(out.key, "x");
  EXPECT_LE(out.wakeUps, 3);
}

// Work for a pause in the typing is done once the wait has lasted its time
// with no key, and not before: a key that comes sooner leaves it waiting.
TEST(TerminalWait, IdleWorkWhenTheTypingPauses) {
  for (const int keyAfterMs : {1200, 100}) {
    SCOPED_TRACE(keyAfterMs);
    int done = 0;
    const WaitOutcome out = WaitWhile(
        [&](const test::PseudoTerminal& pty) {
          std::this_thread::sleep_for(std::chrono::milliseconds(keyAfterMs));
          pty.Type("x");
        },
        [&](Console& console) { console.WhenIdle(0.5, [&] { ++done; }); });
    EXPECT_EQ(out.key, "x");
    EXPECT_EQ(done, keyAfterMs > 500 ? 1 : 0);
  }
}

// A stop signal taken by another thread still wakes the wait at once, and
// the program ends with its number.
TEST(TerminalWait, SignalWakesTheWait) {
  const WaitOutcome out = WaitWhile([](const test::PseudoTerminal&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(getpid(), SIGUSR1);
  });
  EXPECT_EQ(out.signal, SIGUSR1);
  EXPECT_LT(out.took, std::chrono::seconds(1));
}

// Keys typed before a question showed, an escape sequence among them, are
// dropped whole; the key pressed after it is the one read.
TEST(TerminalWait, DropsTheKeysTypedSoFar) {
  setenv("TERM", "xterm-256color", 1);
  std::string first, second;
  {
    test::PseudoTerminal pty;
    TerminalConsole console;
    pty.Type("1N\r\x1b[A");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    console.DropTypedKeys();
    pty.Type("y");
    first = console.WaitKey();
    pty.Type("z");
    second = console.WaitKey();
  }
  EXPECT_EQ(first, "y");
  EXPECT_EQ(second, "z");
}

// A terminal that hangs up with no SIGHUP to say so (its end of input seen
// first) ends the program as SIGHUP does.
TEST(TerminalWait, HangUpEndsAsSighupDoes) {
  const WaitOutcome out = WaitWhile([](test::PseudoTerminal& pty) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pty.HangUp();
  });
  EXPECT_EQ(out.signal, SIGHUP);
  EXPECT_LT(out.took, std::chrono::seconds(1));
}

}  // namespace
}  // namespace mv

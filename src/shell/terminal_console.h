// The console on a real terminal. ncursesw sets the terminal up (its modes,
// the alternate screen, the capabilities), decodes keys into the
// two-character form and follows resizes; the screen model is rendered
// (CP437 mapped to Unicode, PC colours mapped to the terminal's) straight to
// the terminal in its own capability strings (TerminalOutput), one write per
// refresh, before the console sleeps waiting for a key, unless typed keys are
// waiting already. A wait is one poll() on the
// terminal and on a self-pipe that the signal handlers write to, with no
// time limit unless a pause or a beep needs one. The terminal is restored on
// every way out: the destructor, std::terminate, and every signal that would
// end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the like), which
// makes the next look at the terminal throw ProgramEnd.
#pragma once

#include <chrono>
#include <cstdint>
#include <cwchar>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "shell/console.h"
#include "shell/shown_screen.h"
#include "shell/terminal_output.h"

struct screen;  // ncurses' SCREEN, kept out of this header

namespace mv {

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output; throws
  // std::runtime_error when there is none it can drive.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  bool KeyWaiting() override;
  void Beep(int hz, int ticks) override;
  void Pause(double seconds) override;
  Date Today() override;
  void Refresh() override;
  void DropTypedKeys() override;

  // How many times a wait for a key, a pause or a beep has returned: an idle
  // program sleeps, so this stays put while nobody types.
  long WakeUps() const { return wakeUps_; }
  // Forgets what the terminal shows: the next refresh clears the screen and
  // sends every cell, as after a resize.
  void ForgetShownCells() { shown_.Reset(); }

 protected:
  std::string NextKey(bool wait) override;
  // Called just before the console goes to sleep waiting for a key; a
  // benchmark types its next key here, as a person would.
  virtual void BeforeSleep() {}

 private:
  // Sleeps until the terminal (when terminal) or the self-pipe has
  // something, or for timeoutMs (-1: no limit, 0: only a look). Whether
  // there is something to read.
  bool Wait(int timeoutMs, bool terminal);
  // Reads everything typed so far into pending_, without waiting.
  void TakeTypedKeys();
  // One read of what curses has, without waiting: a key in the two-character
  // form, "" for one not taken, nullopt when nothing is there. Handles
  // resizes and the stop signals on the way.
  std::optional<std::string> ReadKey();
  std::string ReadAfterEscape();
  wint_t WithMark(wint_t letter);
  bool BigEnough() const;
  void Render();
  void ShowSizeNotice();
  void FullRedraw();
  void Sleep(double seconds);

  ::screen* screen_ = nullptr;
  std::deque<std::string> pending_;  // keys seen by a peek, not yet read
  TerminalOutput output_;
  ShownScreen shown_;  // not known after a resize, the size notice or a full redraw
  bool noticeShown_ = false;
  std::pair<int, int> noticeSize_;  // the lines and columns the notice was shown for
  int wakePipe_[2] = {-1, -1};
  bool signalled_ = false;   // the pipe had a byte: curses may have a resize for us
  bool inputLost_ = false;   // the terminal hung up
  bool inputReady_ = false;  // the last wait found the terminal readable
  bool plainKey_ = false;    // the last read gave a plain character
  long wakeUps_ = 0;
  std::chrono::steady_clock::time_point nextLook_{};  // KeyWaiting reads the terminal again
};

// One terminal read in the two-character form: a curses key code when
// isKeyCode, else a typed Unicode character. "" for a key not taken.
std::string DecodeTerminalKey(bool isKeyCode, unsigned code);

// What an ESC followed at once by the character first is: an Alt key in the
// two-character form (an extended key), or "" for an escape sequence, read to
// its end through more (the next byte, or -1 when none comes) and dropped.
std::string DecodeEscapeTail(unsigned first, const std::function<int()>& more);

}  // namespace mv

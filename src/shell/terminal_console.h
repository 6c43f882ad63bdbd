// The console on a real terminal, through ncursesw. It renders the screen
// model (CP437 mapped to Unicode, PC colours mapped to the terminal's) before
// every key wait and decodes keys into the two-character form. The terminal
// is restored on every way out: the destructor, std::terminate, and SIGINT,
// SIGTERM or SIGHUP, which make the next key read throw ProgramEnd.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "shell/console.h"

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

 protected:
  std::string NextKey(bool wait) override;

 private:
  // One read of the terminal, waiting up to timeoutMs (0: not at all).
  // Returns a key in the two-character form, or "" for none; handles
  // resizes and the stop signals on the way.
  std::string ReadKey(int timeoutMs);
  std::string ReadAfterEscape();
  bool BigEnough() const;
  void Render();
  void ShowSizeNotice();
  void FullRedraw();
  // Colour pair and attributes for a PC foreground and background, worked
  // out once for each of the 16 x 8 combinations.
  void CellLook(int fg, int bg, short& pair, unsigned& attrs);
  void WorkOutLook(int fg, int bg, short& pair, unsigned& attrs);
  short PairFor(short fg, short bg);
  void Sleep(double seconds);

  ::screen* screen_ = nullptr;
  std::deque<std::string> pending_;  // keys seen by a peek, not yet read
  short pairs_[16][8];               // curses colours -> pair number, -1 not made yet
  short nextPair_ = 1;
  struct Look {
    bool known = false;
    short pair = 0;
    unsigned attrs = 0;
  };
  Look looks_[16][8];  // PC colours -> what curses gets
  // The cells last handed to curses: only cells that differ go again. Not
  // valid after a resize, the size notice or a full redraw.
  std::array<std::array<Cell, kCols>, kRows> shown_{};
  bool shownValid_ = false;
  bool manyColours_ = false;  // 16 foreground colours, no bold needed
  bool colours_ = false;
  int cursorState_ = -1;   // what curs_set last got
  bool shapeSet_ = false;  // the block cursor shape was sent (Ss)
  bool noticeShown_ = false;
};

// One terminal read in the two-character form: a curses key code when
// isKeyCode, else a typed Unicode character. "" for a key not taken.
std::string DecodeTerminalKey(bool isKeyCode, unsigned code);

// What an ESC followed at once by the character first is: an Alt key in the
// two-character form (an extended key), or "" for an escape sequence, read to
// its end through more (the next byte, or -1 when none comes) and dropped.
std::string DecodeEscapeTail(unsigned first, const std::function<int()>& more);

}  // namespace mv

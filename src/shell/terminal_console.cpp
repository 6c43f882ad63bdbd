#include "shell/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

#include "shell/failure.h"
#include "shell/letters.h"

namespace mv {

namespace {

// Rows of cells are compared as bytes.
static_assert(sizeof(Cell) == 3, "a cell has no padding");

// How long a blocking read waits before it looks at the stop flag again.
constexpr int kReadSliceMs = 100;
// ESC has no follow-up bytes when typed alone; do not wait long for them.
constexpr int kEscDelayMs = 25;

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int sig) {
  gStopSignal = sig;
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gOldActions[3];
struct sigaction gOldPipe;

// The terminal is ours between initscr and endwin; std::terminate must hand
// it back too, since no destructor runs then.
bool gCursesActive = false;
const char* gCursorReset = nullptr;  // terminfo Se, when we changed the shape
std::terminate_handler gOldTerminate = nullptr;

bool ValidCap(const char* cap) {
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1) && *cap != '\0';
}

void RestoreTerminal() {
  if (!gCursesActive) return;
  gCursesActive = false;
  endwin();
  if (gCursorReset) {
    putp(gCursorReset);
    std::fflush(stdout);
  }
}

[[noreturn]] void OnTerminate() {
  RestoreTerminal();
  if (gOldTerminate) gOldTerminate();
  std::abort();
}

void CheckStop() {
  if (gStopSignal != 0) throw ProgramEnd{};
}

// Standard input has gone away (the terminal hung up without a signal):
// reads would fail at once for ever.
bool InputLost() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::string Extended(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

// Curses key codes to PC scan codes.
std::string DecodeKeyCode(wint_t code) {
  switch (code) {
    case KEY_ENTER:
      return "\r";
    case KEY_BACKSPACE:
      return "\b";
    case KEY_BTAB:
      return Extended(15);
    case KEY_UP:
      return Extended(72);
    case KEY_DOWN:
      return Extended(80);
    case KEY_LEFT:
      return Extended(75);
    case KEY_RIGHT:
      return Extended(77);
    case KEY_HOME:
    case KEY_A1:
      return Extended(71);
    case KEY_END:
    case KEY_C1:
      return Extended(79);
    case KEY_PPAGE:
    case KEY_A3:
      return Extended(73);
    case KEY_NPAGE:
    case KEY_C3:
      return Extended(81);
    case KEY_B2:
      return Extended(76);
    case KEY_IC:
      return Extended(82);
    case KEY_DC:
      return Extended(83);
    default:
      break;
  }
  if (code >= static_cast<wint_t>(KEY_F(1)) && code <= static_cast<wint_t>(KEY_F(10)))
    return Extended(59 + static_cast<int>(code - KEY_F(1)));
  if (code == static_cast<wint_t>(KEY_F(11))) return Extended(133);
  if (code == static_cast<wint_t>(KEY_F(12))) return Extended(134);
  // Shifted F1 to F10 come as F13 to F22 on xterm-like terminals.
  if (code >= static_cast<wint_t>(KEY_F(13)) && code <= static_cast<wint_t>(KEY_F(22)))
    return Extended(84 + static_cast<int>(code - KEY_F(13)));
  return "";
}

// A typed character to its CP437 key; "" when it has none.
std::string DecodeChar(wint_t wc) {
  if (wc == L'\n' || wc == L'\r') return "\r";
  if (wc == 127 || wc == 8) return "\b";
  if (wc == 0) return Extended(3);  // Ctrl-@, as the PC keyboard gives it
  if (wc < 32) return std::string(1, static_cast<char>(wc));
  if (wc < 127) return std::string(1, static_cast<char>(wc));
  int b = UnicodeToCp437(static_cast<char32_t>(wc));
  // A letter the code page lacks is typed as its nearest letter.
  if (b < 0) b = static_cast<unsigned char>(NearestLetter(static_cast<char32_t>(wc)));
  // Glyphs that share a byte with a control key (☺ is Ctrl-A, ⌂ is DEL)
  // would act as that key: not taken.
  if (b < 32 || b == 127) return "";
  return std::string(1, static_cast<char>(b));
}

// PC colour numbers 0-7 in curses (ANSI) order.
constexpr short kAnsi[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Breaks text into lines of at most width columns, at blanks.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> out;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string word = text.substr(i, j - i);
    i = j + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      out.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace

TerminalConsole::TerminalConsole() {
  for (auto& row : pairs_)
    for (short& p : row) p = -1;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("standard input and output must be a terminal");
  std::setlocale(LC_ALL, "");
  // The screen needs Unicode glyphs; an unset locale should not cost them.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw std::runtime_error("TERM is not set");
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr)
    throw std::runtime_error(std::string("cannot use a terminal of type ") + term);
  set_term(screen_);
  // A full-screen program cannot run blind on a terminal that can neither
  // place the cursor nor clear the screen.
  if (!ValidCap(tigetstr("cup")) || !ValidCap(tigetstr("clear"))) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    throw std::runtime_error(std::string("a terminal of type ") + term +
                             " cannot place the cursor or clear the screen");
  }
  gCursesActive = true;
  gOldTerminate = std::set_terminate(OnTerminate);

  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  if (has_colors()) {
    start_color();
    use_default_colors();  // pair 0, for the size notice and the exit, is the terminal's own
    colours_ = true;
    manyColours_ = COLORS >= 16;
  }

  // A steady block where the terminal can set the cursor's shape.
  const char* ss = tigetstr("Ss");
  const char* se = tigetstr("Se");
  if (ValidCap(ss)) {
    // putp goes through stdio, not through curses' own output buffer.
    putp(tiparm(ss, 2));
    std::fflush(stdout);
    shapeSet_ = true;
    if (ValidCap(se)) gCursorReset = se;
  }

  // After initscr, so that these replace the handlers curses put in.
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a blocked read returns at once. A second signal of the
  // same kind ends the program the usual way, should it be stuck elsewhere.
  sa.sa_flags = SA_RESETHAND;
  for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &sa, &gOldActions[i]);
  struct sigaction ign {};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGPIPE, &ign, &gOldPipe);
}

TerminalConsole::~TerminalConsole() {
  // Leave a clean screen where the terminal has no alternate screen.
  if (gCursesActive) {
    attrset(A_NORMAL);
    bkgdset(' ');
    erase();
    refresh();
  }
  RestoreTerminal();
  gCursorReset = nullptr;
  delscreen(screen_);
  for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &gOldActions[i], nullptr);
  sigaction(SIGPIPE, &gOldPipe, nullptr);
  std::set_terminate(gOldTerminate);
  // Ended by a signal: the terminal is back, and the status says so (128 +
  // the signal, as shells report it), so that a calling script can tell a
  // kill from a quit.
  if (gStopSignal != 0) {
    std::fflush(nullptr);
    std::_Exit(128 + gStopSignal);
  }
}

bool TerminalConsole::BigEnough() const {
  return LINES >= kRows && COLS >= kCols;
}

short TerminalConsole::PairFor(short fg, short bg) {
  short& known = pairs_[fg & 15][bg & 7];
  if (known >= 0) return known;
  // Pairs are made as they are first needed: the program uses few, and a
  // terminal with 64 (pair 0 being fixed) still gets black on black.
  if (nextPair_ < COLOR_PAIRS && nextPair_ < 32767) {
    init_pair(nextPair_, fg, bg);
    known = nextPair_;
    return nextPair_++;
  }
  // Out of pairs: keep the background, which is what shows most.
  for (int f = 0; f < 16; ++f)
    if (pairs_[f][bg & 7] >= 0) return pairs_[f][bg & 7];
  return 0;
}

void TerminalConsole::CellLook(int fg, int bg, short& pair, unsigned& attrs) {
  Look& look = looks_[fg & 15][bg & 7];
  if (!look.known) {
    WorkOutLook(fg, bg, look.pair, look.attrs);
    look.known = true;
  }
  pair = look.pair;
  attrs = look.attrs;
}

void TerminalConsole::WorkOutLook(int fg, int bg, short& pair, unsigned& attrs) {
  attrs = A_NORMAL;
  pair = 0;
  if (!colours_) {
    // No colours: a background lighter than the text shows as reverse video.
    static constexpr int kLight[8] = {0, 1, 4, 6, 2, 3, 5, 7};
    if (kLight[bg & 7] > kLight[fg & 7] + (fg & 8)) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
    return;
  }
  short cf = kAnsi[fg & 7];
  const short cb = kAnsi[bg & 7];
  if (fg & 8) {
    if (manyColours_)
      cf = static_cast<short>(cf + 8);
    else
      attrs |= A_BOLD;  // eight colours: bold gives the bright shade
  }
  pair = PairFor(cf, cb);
}

void TerminalConsole::ShowSizeNotice() {
  erase();
  shownValid_ = false;
  const std::string phrases[] = {
      "MORVALDEEN needs a terminal of at least 80 x 25;",
      "this one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
      "Please enlarge it."};
  std::vector<std::string> lines;
  for (const auto& p : phrases)
    for (auto& l : Wrap(p, std::max(COLS, 1))) lines.push_back(l);
  const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (int i = 0; i < static_cast<int>(lines.size()) && top + i < LINES; ++i) {
    const int len = static_cast<int>(lines[i].size());
    const int col = std::max(0, (COLS - len) / 2);
    mvaddnstr(top + i, col, lines[i].c_str(), COLS - col);
  }
  if (cursorState_ != 0) {
    curs_set(0);
    cursorState_ = 0;
  }
  refresh();
  noticeShown_ = true;
}

void TerminalConsole::Render() {
  if (!BigEnough()) {
    ShowSizeNotice();
    return;
  }
  if (noticeShown_) {
    noticeShown_ = false;
    erase();
    shownValid_ = false;
  }
  const ScreenModel& m = Screen();
  for (int r = 1; r <= kRows; ++r) {
    auto& shownRow = shown_[static_cast<std::size_t>(r - 1)];
    // Most rows are as they were: one comparison of the whole row.
    if (shownValid_ && std::memcmp(shownRow.data(), &m.At(r, 1), sizeof shownRow) == 0) continue;
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = m.At(r, c);
      Cell& shown = shownRow[static_cast<std::size_t>(c - 1)];
      if (shownValid_ && shown == cell) continue;
      shown = cell;
      wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
      short pair;
      unsigned attrs;
      CellLook(cell.fg, cell.bg, pair, attrs);
      cchar_t cc;
      setcchar(&cc, glyph, attrs, pair, nullptr);
      // The last cell of the last row reports an error (the cursor cannot
      // move past it) but is written all the same.
      mvwadd_wch(stdscr, r - 1, c - 1, &cc);
    }
  }
  shownValid_ = true;
  // A hidden cursor is left where writing every cell would leave it, at
  // the last cell, so that the terminal gets the same bytes either way.
  wmove(stdscr, kRows - 1, kCols - 1);
  int want = 0;
  if (m.CursorVisible()) {
    want = shapeSet_ ? 1 : 2;  // with Ss set, the normal cursor is the block
    move(std::clamp(m.Row(), 1, kRows) - 1, std::clamp(m.Col(), 1, kCols) - 1);
  }
  if (want != cursorState_) {
    // Without a "very visible" form the normal cursor will have to do.
    if (curs_set(want) == ERR && want == 2) curs_set(1);
    cursorState_ = want;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalConsole::FullRedraw() {
  clearok(curscr, TRUE);
  erase();
  shownValid_ = false;
  Render();
}

void TerminalConsole::Refresh() {
  Render();
}

std::string TerminalConsole::ReadKey(int timeoutMs) {
  CheckStop();
  wtimeout(stdscr, timeoutMs);
  wint_t wc = 0;
  const int rc = wget_wch(stdscr, &wc);
  CheckStop();
  if (rc == ERR) {
    if (InputLost()) throw ProgramEnd{};
    return "";
  }
  if (rc == KEY_CODE_YES && wc == KEY_RESIZE) {
    FullRedraw();
    return "";
  }
  if (rc != KEY_CODE_YES && wc == 27) return ReadAfterEscape();
  if (rc == KEY_CODE_YES && wc == KEY_MOUSE) {
    // curses knows the start of a mouse report (terminfo kmous) but, with no
    // mouse events asked for, leaves the rest of it to be read: drop it.
    const char* kmous = tigetstr("kmous");
    const bool sgr = ValidCap(kmous) && kmous[std::strlen(kmous) - 1] == '<';
    return DecodeEscapeTail('[', [&, first = true]() mutable -> int {
      if (first) {
        first = false;
        if (!sgr) return 'M';
      }
      wtimeout(stdscr, kEscDelayMs);
      wint_t b = 0;
      const int r = wget_wch(stdscr, &b);
      CheckStop();
      return r == OK ? static_cast<int>(b) : -1;
    });
  }
  return DecodeTerminalKey(rc == KEY_CODE_YES, static_cast<unsigned>(wc));
}

// curses has already waited the escape delay for a key it knows, so what
// follows an ESC at once came with it: an Alt key (ESC and one byte) or an
// escape sequence curses does not know, such as a mouse report. Alone, the
// ESC is the ESC key.
std::string TerminalConsole::ReadAfterEscape() {
  auto next = [](int timeoutMs, wint_t& c) {
    wtimeout(stdscr, timeoutMs);
    const int rc = wget_wch(stdscr, &c);
    CheckStop();
    return rc;
  };
  wint_t c = 0;
  int rc = next(0, c);
  if (rc == ERR) return keys::kEsc;
  if (rc == KEY_CODE_YES) return "";  // Alt with a cursor or function key
  return DecodeEscapeTail(static_cast<unsigned>(c), [&]() -> int {
    wint_t b = 0;
    // The rest of a sequence comes in the same burst; a short wait covers a
    // slow link without holding up a half-typed one for long.
    const int r = next(kEscDelayMs, b);
    return r == OK ? static_cast<int>(b) : -1;
  });
}

std::string TerminalConsole::NextKey(bool wait) {
  Render();
  for (;;) {
    if (BigEnough() && !pending_.empty()) {
      std::string key = pending_.front();
      pending_.pop_front();
      return key;
    }
    std::string key = ReadKey(wait ? kReadSliceMs : 0);
    // Keys typed while the size notice shows are not acted on.
    if (!key.empty() && BigEnough()) {
      pending_.push_back(key);
      continue;
    }
    if (!wait) return "";
  }
}

bool TerminalConsole::KeyWaiting() {
  // Loops that look for a key between steps show each step.
  Render();
  if (pending_.empty()) {
    std::string key = ReadKey(0);
    if (!key.empty() && BigEnough()) pending_.push_back(key);
  }
  return BigEnough() && !pending_.empty();
}

void TerminalConsole::Sleep(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds));
  for (;;) {
    CheckStop();
    const Clock::time_point now = Clock::now();
    if (now >= end) return;
    std::this_thread::sleep_for(
        std::min<Clock::duration>(end - now, std::chrono::milliseconds(50)));
  }
}

void TerminalConsole::Beep(int hz, int ticks) {
  (void)hz;  // the terminal bell has one pitch
  Render();
  beep();
  Sleep(ticks / 18.2);
}

void TerminalConsole::Pause(double seconds) {
  Render();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds));
  while (!(BigEnough() && !pending_.empty())) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    std::string key = ReadKey(static_cast<int>(std::min<long long>(left.count(), kReadSliceMs)));
    if (!key.empty() && BigEnough()) pending_.push_back(key);
  }
}

std::string DecodeEscapeTail(unsigned first, const std::function<int()>& more) {
  if (first == '[') {
    int b = more();
    if (b == 'M') {
      // An X10 mouse report: three bytes of button and position follow.
      for (int i = 0; i < 3 && more() >= 0; ++i) {
      }
      return "";
    }
    // A control sequence: parameter and intermediate bytes up to the final
    // byte (@ to ~), or until the bytes stop (a half-typed one).
    while (b >= 0 && !(b >= 0x40 && b <= 0x7E)) b = more();
    return "";
  }
  if (first == 'O') {
    more();  // SS3 and its one final byte
    return "";
  }
  // An Alt key: letters and digits get the PC's Alt scan codes, anything
  // else an extended key no screen acts on.
  static constexpr char kAltRows[] = "qwertyuiop\0asdfghjkl\0zxcvbnm";
  static constexpr int kRowStarts[] = {16, 30, 44};
  const unsigned lower =
      first < 128 ? static_cast<unsigned>(std::tolower(static_cast<int>(first))) : first;
  int row = 0, at = 0;
  for (const char* p = kAltRows; p < kAltRows + sizeof kAltRows - 1; ++p) {
    if (*p == '\0') {
      ++row;
      at = 0;
      continue;
    }
    if (static_cast<unsigned char>(*p) == lower) return Extended(kRowStarts[row] + at);
    ++at;
  }
  if (first >= '1' && first <= '9') return Extended(120 + static_cast<int>(first - '1'));
  if (first == '0') return Extended(129);
  return Extended(0);
}

std::string DecodeTerminalKey(bool isKeyCode, unsigned code) {
  return isKeyCode ? DecodeKeyCode(static_cast<wint_t>(code))
                   : DecodeChar(static_cast<wint_t>(code));
}

Date TerminalConsole::Today() {
  return LocalDate();
}

}  // namespace mv

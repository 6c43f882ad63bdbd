#include "shell/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "shell/failure.h"
#include "shell/letters.h"

namespace mv {

namespace {

// ESC has no follow-up bytes when typed alone; do not wait long for them.
constexpr int kEscDelayMs = 25;
// How often a look for a waiting key between report lines reads the terminal.
constexpr int kLookEveryMs = 10;

volatile std::sig_atomic_t gStopSignal = 0;
// The write end of the console's self-pipe: every signal the console
// catches puts a byte in it, so that a wait on the terminal wakes at once.
volatile std::sig_atomic_t gWakeFd = -1;

void WakeUp() {
  const int saved = errno;
  const char b = 0;
  if (gWakeFd >= 0 && write(gWakeFd, &b, 1) < 0) {
    // The pipe is full: a wake-up is waiting already.
  }
  errno = saved;
}

extern "C" void OnStopSignal(int sig) {
  if (gStopSignal == 0) gStopSignal = sig;
  WakeUp();
}

// Every signal whose default is to end the process and that comes from
// outside it (not a fault of its own, such as SIGSEGV): each one ends the
// program through the same path, which hands the terminal back. SIGPIPE is
// ignored instead: a print command that stops reading is a failed print.
std::vector<int> StopSignals() {
  std::vector<int> sigs = {
      SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
      SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
  };
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigs.push_back(s);
  return sigs;
}
std::vector<std::pair<int, struct sigaction>> gOldActions;
struct sigaction gOldPipe;
struct sigaction gOldResize;

// curses' own resize handler (it makes the next read give KEY_RESIZE) runs
// after the wake-up.
extern "C" void OnResize(int sig) {
  WakeUp();
  if ((gOldResize.sa_flags & SA_SIGINFO) == 0 && gOldResize.sa_handler != SIG_DFL &&
      gOldResize.sa_handler != SIG_IGN)
    gOldResize.sa_handler(sig);
}

// The terminal is ours between initscr and endwin; std::terminate must hand
// it back too, since no destructor runs then.
bool gCursesActive = false;
const char* gCursorReset = nullptr;   // terminfo Se, when we changed the shape
const std::string* gLeave = nullptr;  // default colours and the cursor shown again
std::terminate_handler gOldTerminate = nullptr;

bool ValidCap(const char* cap) {
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1) && *cap != '\0';
}

void RestoreTerminal() {
  if (!gCursesActive) return;
  gCursesActive = false;
  // curses knows nothing of what the rendering left set.
  if (gLeave != nullptr && write(STDOUT_FILENO, gLeave->data(), gLeave->size()) < 0) {
    // The terminal is gone: nothing to restore on it.
  }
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
  if (gStopSignal != 0) throw ProgramEnd{static_cast<int>(gStopSignal)};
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
  gStopSignal = 0;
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
  output_.Setup(has_colors(), tigetnum("colors") >= 16);
  gLeave = &output_.Leave();
  // A steady block where the terminal can set the cursor's shape; the
  // refresh below sends it.
  const char* ss = tigetstr("Ss");
  const char* se = tigetstr("Se");
  if (ValidCap(ss)) {
    putp(tiparm(ss, 2));
    std::fflush(stdout);
    output_.SetBlockCursor();
    if (ValidCap(se)) gCursorReset = se;
  }
  // curses would look for typed-ahead input during its refreshes (at the
  // start and after a resize), and cut them short.
  typeahead(-1);
  // curses sends what it sets the terminal up with and clears the screen,
  // once; from then on stdscr stays untouched, so that no read refreshes it.
  refresh();

  // The self-pipe the signal handlers wake a waiting read with.
  if (pipe(wakePipe_) != 0) {
    RestoreTerminal();
    delscreen(screen_);
    screen_ = nullptr;
    throw std::runtime_error("cannot make a pipe for the signals");
  }
  for (int fd : wakePipe_) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gWakeFd = wakePipe_[1];

  // After initscr, so that these replace the handlers curses put in.
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a blocked read returns at once. A second signal of the
  // same kind ends the program the usual way, should it be stuck elsewhere.
  sa.sa_flags = SA_RESETHAND;
  gOldActions.clear();
  for (int sig : StopSignals()) {
    struct sigaction old {};
    if (sigaction(sig, &sa, &old) == 0) gOldActions.emplace_back(sig, old);
  }
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, &gOldResize);
  struct sigaction ign {};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGPIPE, &ign, &gOldPipe);
}

TerminalConsole::~TerminalConsole() {
  // Leave a clean screen where the terminal has no alternate screen.
  if (gCursesActive) {
    output_.Clear();
    output_.Send();
  }
  RestoreTerminal();
  gCursorReset = nullptr;
  gLeave = nullptr;
  delscreen(screen_);
  for (const auto& [sig, old] : gOldActions) sigaction(sig, &old, nullptr);
  gOldActions.clear();
  sigaction(SIGWINCH, &gOldResize, nullptr);
  sigaction(SIGPIPE, &gOldPipe, nullptr);
  gWakeFd = -1;
  close(wakePipe_[0]);
  close(wakePipe_[1]);
  std::set_terminate(gOldTerminate);
}

bool TerminalConsole::BigEnough() const {
  return LINES >= kRows && COLS >= kCols;
}

void TerminalConsole::ShowSizeNotice() {
  // Shown already at this size: nothing changes.
  if (noticeShown_ && noticeSize_ == std::pair{LINES, COLS}) return;
  noticeSize_ = {LINES, COLS};
  shown_.Reset();
  output_.Clear();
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
    output_.Text(top + i, col,
                 std::string_view(lines[i]).substr(0, static_cast<std::size_t>(COLS - col)), COLS);
  }
  output_.ShowCursor(0);
  output_.Send();
  noticeShown_ = true;
}

void TerminalConsole::Render() {
  if (!BigEnough()) {
    ShowSizeNotice();
    return;
  }
  if (noticeShown_) {
    noticeShown_ = false;
    shown_.Reset();
  }
  output_.Paint(Screen(), shown_, LINES, COLS);
  output_.Send();
}

void TerminalConsole::FullRedraw() {
  // curses clears the screen after a resize, so that what it sends and
  // what it knows of the terminal are at one; stdscr is left untouched.
  clearok(curscr, TRUE);
  refresh();
  shown_.Reset();
  noticeShown_ = false;
  Render();
}

void TerminalConsole::Refresh() {
  Render();
}

bool TerminalConsole::Wait(int timeoutMs, bool terminal) {
  pollfd p[2] = {{wakePipe_[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  if (timeoutMs != 0) BeforeSleep();
  const int n = poll(p, terminal ? 2 : 1, timeoutMs);
  if (timeoutMs != 0) ++wakeUps_;
  if (n < 0) return true;  // a signal: its byte is in the pipe for the next look
  if (p[0].revents != 0) {
    char drop[64];
    while (read(wakePipe_[0], drop, sizeof drop) > 0) {
    }
    signalled_ = true;
  }
  if (terminal && (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) inputLost_ = true;
  inputReady_ = terminal && p[1].revents != 0;
  return signalled_ || inputReady_;
}

void TerminalConsole::TakeTypedKeys() {
  CheckStop();
  // One look at the terminal; curses is asked only when it has something
  // (its own buffer is emptied every time, so nothing waits there).
  if (!signalled_ && !inputReady_ && !Wait(0, true)) return;
  signalled_ = inputReady_ = false;
  while (std::optional<std::string> key = ReadKey()) {
    if (!key->empty() && BigEnough()) pending_.push_back(std::move(*key));
    // After a plain character curses holds nothing more (only the bytes of
    // an escape sequence can wait in its buffer): when the terminal has
    // nothing either, the keys are all in.
    if (plainKey_ && !Wait(0, true)) break;
  }
}

std::optional<std::string> TerminalConsole::ReadKey() {
  CheckStop();
  wtimeout(stdscr, 0);
  wint_t wc = 0;
  const int rc = wget_wch(stdscr, &wc);
  CheckStop();
  plainKey_ = rc == OK && wc != 27;
  if (rc == ERR) {
    // A terminal that hung up ends the program as its SIGHUP would, which
    // may come after this or not at all.
    if (inputLost_) throw ProgramEnd{gStopSignal != 0 ? static_cast<int>(gStopSignal) : SIGHUP};
    return std::nullopt;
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
  if (rc == OK && wc < 0x80 && std::isalpha(static_cast<int>(wc))) wc = WithMark(wc);
  return DecodeTerminalKey(rc == KEY_CODE_YES, static_cast<unsigned>(wc));
}

// A combining mark typed after a letter (E, then U+0301) comes in the same
// burst: the two make one letter. Anything else that came is left to read.
wint_t TerminalConsole::WithMark(wint_t letter) {
  wint_t next = 0;
  const int rc = wget_wch(stdscr, &next);  // no wait: the timeout is 0
  if (rc == ERR) return letter;
  if (rc == OK && IsCombiningMark(static_cast<char32_t>(next))) {
    const char32_t both = ComposeLetter(static_cast<char32_t>(letter), static_cast<char32_t>(next));
    return both != 0 ? static_cast<wint_t>(both) : letter;
  }
  if (rc == KEY_CODE_YES)
    ungetch(static_cast<int>(next));
  else
    unget_wch(static_cast<wchar_t>(next));
  plainKey_ = false;  // curses holds it: read on before looking at the terminal
  return letter;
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
  TakeTypedKeys();
  // Nothing is drawn while typed keys wait to be read: what they change is
  // drawn once, when they have all been acted on.
  while (!BigEnough() || pending_.empty()) {
    if (!wait) return "";
    Render();
    const int idleMs = IdleWaitMs();
    if (!Wait(idleMs, true) && idleMs >= 0) DoIdleWork();
    TakeTypedKeys();
  }
  std::string key = std::move(pending_.front());
  pending_.pop_front();
  return key;
}

void TerminalConsole::DropTypedKeys() {
  // The question is on the terminal first: a key that comes after this was
  // pressed with it in view.
  Render();
  TakeTypedKeys();
  pending_.clear();
}

bool TerminalConsole::KeyWaiting() {
  // Asked between the lines of a report or a run: only the terminal is
  // read, and at most once in a few milliseconds (a key typed is seen as
  // good as at once, and a report of hundreds of lines makes few system
  // calls); the screen is drawn at the next wait.
  const auto now = std::chrono::steady_clock::now();
  if (pending_.empty() && now >= nextLook_) {
    nextLook_ = now + std::chrono::milliseconds(kLookEveryMs);
    TakeTypedKeys();
  }
  return BigEnough() && !pending_.empty();
}

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Milliseconds left until end, rounded up; 0 once it has come.
int MsUntil(Clock::time_point end) {
  const auto left = end - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

void TerminalConsole::Sleep(double seconds) {
  const Clock::time_point end = After(seconds);
  for (;;) {
    CheckStop();
    const int left = MsUntil(end);
    if (left == 0) return;
    Wait(left, false);  // only a signal cuts it short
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
  const Clock::time_point end = After(seconds);
  TakeTypedKeys();
  while (!BigEnough() || pending_.empty()) {
    const int left = MsUntil(end);
    if (left == 0) return;
    Wait(left, true);
    TakeTypedKeys();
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

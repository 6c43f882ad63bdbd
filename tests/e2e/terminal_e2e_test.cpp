// End-to-end runs of the real program in a tmux pane: the terminal backend,
// key decoding, glyph and colour mapping, signals and resizing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(5);
const std::string kExitMarker = "MV-EXIT ";

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

struct Output {
  int status = -1;  // exit status, or -1 when the command did not exit
  std::string out;
};

Output Shell(const std::string& command) {
  Output r;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  if (st != -1 && WIFEXITED(st)) r.status = WEXITSTATUS(st);
  return r;
}

bool HaveTmux() {
  return Shell("command -v tmux >/dev/null 2>&1").status == 0;
}

// One cell of a captured pane: its character and SGR colours (-1 default).
struct PaneCell {
  char32_t ch = U' ';
  int fg = -1;
  int bg = -1;
  bool bold = false;
};
using PaneRow = std::vector<PaneCell>;

// Reads `tmux capture-pane -p -e` output: UTF-8 text with SGR sequences. The
// colour state carries over from line to line.
std::vector<PaneRow> ParseStyled(const std::string& text) {
  std::vector<PaneRow> rows(1);
  int fg = -1, bg = -1;
  bool bold = false;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    if (b == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < text.size() && !(text[j] >= 0x40 && text[j] <= 0x7e)) ++j;
      if (j < text.size() && text[j] == 'm') {
        std::vector<int> ps;
        std::stringstream params(text.substr(i + 2, j - i - 2));
        std::string p;
        while (std::getline(params, p, ';')) ps.push_back(p.empty() ? 0 : std::stoi(p));
        if (ps.empty()) ps.push_back(0);
        for (std::size_t k = 0; k < ps.size(); ++k) {
          const int c = ps[k];
          if (c == 0) {
            fg = bg = -1;
            bold = false;
          } else if (c == 1) {
            bold = true;
          } else if (c == 22) {
            bold = false;
          } else if (c >= 30 && c <= 37) {
            fg = c - 30;
          } else if (c == 39) {
            fg = -1;
          } else if (c >= 40 && c <= 47) {
            bg = c - 40;
          } else if (c == 49) {
            bg = -1;
          } else if (c >= 90 && c <= 97) {
            fg = c - 90 + 8;
          } else if (c >= 100 && c <= 107) {
            bg = c - 100 + 8;
          } else if ((c == 38 || c == 48) && k + 2 < ps.size() && ps[k + 1] == 5) {
            (c == 38 ? fg : bg) = ps[k + 2];
            k += 2;
          } else if ((c == 38 || c == 48) && k + 4 < ps.size() && ps[k + 1] == 2) {
            k += 4;
          }
        }
      }
      i = j + 1;
      continue;
    }
    if (b == 0x1b) {  // some other escape: skip it and the byte after
      i += 2;
      continue;
    }
    char32_t cp = b;
    int extra = 0;
    if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    rows.back().push_back(PaneCell{cp, fg, bg, bold});
  }
  return rows;
}

std::u32string ToU32(const std::string& utf8) {
  std::u32string out;
  const std::vector<PaneRow> rows = ParseStyled(utf8);
  for (const PaneCell& c : rows[0]) out += c.ch;
  return out;
}

// A tmux server of its own with one pane running the program, followed by
// an exit marker and the terminal settings the program left behind.
class Pane {
 public:
  Pane(int cols, int rows, const std::string& term = "xterm-256color",
       const std::string& args = "") {
    static int serial = 0;
    socket_ = "mv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    // Should this process die without its teardown, the server does not
    // outlive it by long: the watchdog takes it down (and ends with it).
    const std::string watchdog =
        "(sleep 120; tmux -L " + socket_ + " kill-server) >/dev/null 2>&1 & ";
    const std::string program = watchdog + "env TERM=" + term + " LANG=C.UTF-8 LC_ALL=C.UTF-8 " +
                                Quote(MORVALDEEN_BINARY) + args + "; echo " + kExitMarker +
                                "$?; stty -a; exec sleep 60";
    Tmux("new-session -d -s mv -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
         Quote(program));
  }
  ~Pane() { Tmux("kill-server"); }

  Output Tmux(const std::string& args) const {
    return Shell("env -u TMUX tmux -u -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
  }

  void Keys(const std::string& tmuxKeys) const { Tmux("send-keys -t mv " + tmuxKeys); }
  void Literal(const std::string& text) const { Tmux("send-keys -t mv -l " + Quote(text)); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::stringstream in(Tmux("capture-pane -p -t mv").out);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }
  std::string Text() const { return Tmux("capture-pane -p -t mv").out; }
  std::vector<PaneRow> Styled() const { return ParseStyled(Tmux("capture-pane -p -e -t mv").out); }

  // Row and column from 1; the text as the screen shows it, trailing blanks
  // aside (tmux leaves them out of a capture).
  std::u32string At(int row, int col, std::size_t width) const {
    std::vector<std::string> lines = Lines();
    if (row < 1 || row > static_cast<int>(lines.size())) return U"";
    std::u32string line = ToU32(lines[row - 1]);
    line.resize(std::max(line.size(), static_cast<std::size_t>(col - 1 + width)), U' ');
    return line.substr(col - 1, width);
  }

  bool WaitFor(const std::function<bool()>& ready) const {
    const auto end = Clock::now() + kTimeout;
    while (Clock::now() < end) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return ready();
  }
  bool WaitForText(const std::string& text) const {
    return WaitFor([&] { return Text().find(text) != std::string::npos; });
  }
  bool WaitForAt(int row, int col, const std::u32string& text) const {
    return WaitFor([&] { return At(row, col, text.size()) == text; });
  }

  // "0" when the cursor is hidden, else "1 row col" (from 1).
  std::string Cursor() const {
    std::stringstream in(Tmux("display -p -t mv '#{cursor_flag} #{cursor_y} #{cursor_x}'").out);
    int flag = 0, y = 0, x = 0;
    in >> flag >> y >> x;
    if (flag == 0) return "0";
    return "1 " + std::to_string(y + 1) + " " + std::to_string(x + 1);
  }

  // The program's process: the child of the pane's shell that runs it.
  pid_t ProgramPid() const {
    const int shell = std::stoi(Tmux("display -p -t mv '#{pane_pid}'").out);
    const std::string children =
        "/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children";
    pid_t found = 0;
    WaitFor([&] {
      std::ifstream in(children);
      for (pid_t pid; in >> pid;) {
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        if (comm >> name && name == "morvaldeen") {
          found = pid;
          return true;
        }
      }
      return false;
    });
    return found;
  }

 private:
  std::string socket_;
};

const std::u32string kShadeRow(80, U'\u2591');

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Whether the pane shows text at (row, col).
::testing::AssertionResult Shows(const Pane& pane, int row, int col, const std::u32string& text) {
  const std::u32string seen = pane.At(row, col, text.size());
  if (seen == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " col " << col << ": expected \""
                                       << Utf8(text) << "\", seen \"" << Utf8(seen) << "\"\n"
                                       << pane.Text();
}

class TerminalE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  // Waits for the main menu to be drawn whole.
  static void ExpectMainMenu(const Pane& pane) {
    ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
  }
  // The program has ended and the shell after it found a sane terminal.
  static void ExpectRestored(const Pane& pane) {
    ASSERT_TRUE(pane.WaitForText("speed ")) << pane.Text();
    const std::string text = pane.Text();
    EXPECT_NE(text.find(kExitMarker + "0"), std::string::npos) << text;
    std::stringstream words(text);
    std::vector<std::string> settings;
    for (std::string w; words >> w;) settings.push_back(w);
    for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost"}) {
      EXPECT_NE(std::find(settings.begin(), settings.end(), flag), settings.end()) << flag;
    }
  }
};

TEST_F(TerminalE2e, MainMenuGlyphsAndPositions) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  for (int row : {2, 5, 19, 21}) EXPECT_TRUE(Shows(pane, row, 1, kShadeRow));
  EXPECT_TRUE(Shows(pane, 3, 28, U"MORVALDEEN  1.46 Rev.1093"));
  EXPECT_TRUE(Shows(pane, 4, 28, U"   REAL ESTATE PROGRAM   "));
  EXPECT_TRUE(Shows(pane, 9, 20, U"\u25C41\u25BA     SALES / PURCHASE  WORKSHEET "));
  EXPECT_TRUE(Shows(pane, 11, 20, U"\u25C42\u25BA     SYSTEM SET UP FILE/DEFAULTS"));
  EXPECT_TRUE(Shows(pane, 13, 20, U"\u25C4Q\u25BA     QUIT/EXIT and RETURN TO DOS"));
  EXPECT_TRUE(Shows(pane, 20, 30, U" Your Selection Please "));
}

// Yellow on blue normal text and white on blue shading, on a terminal with
// 16 colours and on one with 8 (bold gives the bright shade there).
TEST_F(TerminalE2e, ColoursOnSixteenAndEightColourTerminals) {
  struct Case {
    const char* term;
    int yellow;
    int white;
    bool bold;
  };
  for (const Case& c : {Case{"xterm-256color", 11, 15, false}, Case{"xterm", 3, 7, true}}) {
    SCOPED_TRACE(c.term);
    Pane pane(80, 25, c.term);
    ExpectMainMenu(pane);
    const std::vector<PaneRow> rows = pane.Styled();
    ASSERT_GE(rows.size(), 3u);
    ASSERT_GE(rows[2].size(), 28u);
    const PaneCell& title = rows[2][27];  // row 3, column 28
    EXPECT_EQ(title.ch, U'M');
    EXPECT_EQ(title.fg, c.yellow);
    EXPECT_EQ(title.bg, 4);
    EXPECT_EQ(title.bold, c.bold);
    const PaneCell& shade = rows[1][0];  // row 2, column 1
    EXPECT_EQ(shade.ch, U'\u2591');
    EXPECT_EQ(shade.fg, c.white);
    EXPECT_EQ(shade.bg, 4);
    EXPECT_EQ(shade.bold, c.bold);
  }
}

TEST_F(TerminalE2e, MenuKeysWorksheetAndQuit) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  // Keys the menu does not take change nothing; the program stays up.
  pane.Keys("Escape Up F1 BTab Enter x");
  pane.Literal("\u00e9\u20ac");
  pane.Keys("3");
  ASSERT_TRUE(pane.WaitForAt(20, 30, U" Invalid Choice! Select Again. ")) << pane.Text();
  EXPECT_TRUE(Shows(pane, 3, 28, U"MORVALDEEN  1.46 Rev.1093"));

  EXPECT_EQ(pane.Cursor(), "0") << "the menu hides the cursor";

  // The worksheet reads its choice at row 23, column 57, with the cursor
  // shown after the echo.
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitFor([&] { return pane.At(3, 28, 10) != U"MORVALDEEN"; })) << pane.Text();
  pane.Keys("q");
  ASSERT_TRUE(pane.WaitFor([&] { return pane.Cursor() == "1 23 58"; })) << pane.Cursor() << "\n"
                                                                        << pane.Text();
  EXPECT_TRUE(Shows(pane, 23, 57, U"q"));
  pane.Keys("Enter");
  ExpectMainMenu(pane);
  EXPECT_EQ(pane.Cursor(), "0");
  EXPECT_TRUE(Shows(pane, 20, 30, U" Invalid Choice! Select Again. "));

  pane.Keys("q");
  ExpectRestored(pane);
}

// Typed Unicode goes in as CP437 and comes back out as the same glyphs; a
// character with no CP437 form (the euro sign) is not taken.
TEST_F(TerminalE2e, TypedTextIsMappedThroughTheCodePage) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  pane.Keys("1 1 Enter");  // the worksheet, then item 1: the buyer's name
  pane.Literal("Zo\u00eb\u20ac \u00bd");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForAt(2, 10, U"Zo\u00eb \u00bd  ")) << pane.Text();
  EXPECT_TRUE(Shows(pane, 23, 27, U"Enter Choice and Press ENTER"));
}

class TerminalSignalE2e : public TerminalE2e, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignalE2e, SignalEndsTheProgramAndRestoresTheTerminal) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  const pid_t pid = pane.ProgramPid();
  ASSERT_GT(pid, 0);
  const auto start = Clock::now();
  ASSERT_EQ(kill(pid, GetParam()), 0);
  ExpectRestored(pane);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

std::string SignalName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case SIGTERM:
      return "Term";
    case SIGINT:
      return "Int";
    case SIGHUP:
      return "Hup";
  }
  return std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalE2e, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         SignalName);

TEST_F(TerminalE2e, SmallTerminalShowsNoticeUntilEnlarged) {
  Pane pane(70, 20);
  ASSERT_TRUE(pane.WaitForText("needs a terminal of at least 80 x 25")) << pane.Text();
  EXPECT_NE(pane.Text().find("this one is 70 x 20"), std::string::npos) << pane.Text();
  // A key typed while the notice shows is not acted on.
  pane.Keys("3");
  pane.Tmux("resize-window -t mv -x 75 -y 22");
  ASSERT_TRUE(pane.WaitForText("this one is 75 x 22")) << pane.Text();
  pane.Tmux("resize-window -t mv -x 80 -y 25");
  ExpectMainMenu(pane);
  EXPECT_TRUE(Shows(pane, 3, 28, U"MORVALDEEN  1.46 Rev.1093"));
  EXPECT_TRUE(Shows(pane, 20, 30, U" Your Selection Please "));
  EXPECT_EQ(pane.Text().find("needs a terminal"), std::string::npos);
}

// The informational options and the refusals need no terminal at all.
TEST(CommandLine, OptionsPrintWithoutTouchingTheScreen) {
  struct Case {
    std::string args;
    int status;
    std::string out;  // expected in standard output (or, for errors, stderr)
  };
  const Case cases[] = {
      {"--version", 0, "MORVALDEEN 1.46 Rev.1093\n"},
      {"--help", 0, "Usage: morvaldeen"},
      {"--bogus", 2, "unknown option '--bogus'"},
      {"--help extra", 2, "Usage: morvaldeen"},
      {"", 1, "must be a terminal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string bin = Quote(MORVALDEEN_BINARY) + " " + c.args + " </dev/null";
    const Output out = Shell(bin + " 2>/dev/null");
    const Output err = Shell(bin + " 2>&1 >/dev/null");
    EXPECT_EQ(out.status, c.status);
    const std::string& shown = c.status == 0 ? out.out : err.out;
    if (c.args == "--version") {
      EXPECT_EQ(shown, c.out);
    } else {
      EXPECT_NE(shown.find(c.out), std::string::npos) << shown;
    }
    if (c.status != 0) {
      EXPECT_EQ(out.out, "");
    }
    EXPECT_EQ((out.out + err.out).find('\x1b'), std::string::npos);
  }
}

}  // namespace

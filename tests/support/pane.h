// A tmux server of the tests' own running the real program in a pane, and
// readers for what the pane shows. Used by the end-to-end tests.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace mv::e2e {

using Clock = std::chrono::steady_clock;
// How long a wait for the screen or a file gives the program. Every wait
// polls and ends as soon as its condition holds, so the limit costs a passing
// test nothing; it is generous because a slow or busy machine running the
// sanitized program can take seconds for one screen.
inline constexpr auto kTimeout = std::chrono::seconds(30);
inline const std::string kExitMarker = "MV-EXIT ";

inline std::string Quote(const std::string& s) {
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

inline Output Shell(const std::string& command) {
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

inline bool HaveTmux() {
  return Shell("command -v tmux >/dev/null 2>&1").status == 0;
}

// One cell of a captured pane: its character and SGR colours (-1 default).
struct PaneCell {
  char32_t ch = U' ';
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
};
using PaneRow = std::vector<PaneCell>;

// Reads `tmux capture-pane -p -e` output: UTF-8 text with SGR sequences. The
// colour state carries over from line to line.
inline std::vector<PaneRow> ParseStyled(const std::string& text) {
  std::vector<PaneRow> rows(1);
  int fg = -1, bg = -1;
  bool bold = false, reverse = false;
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
            bold = reverse = false;
          } else if (c == 7) {
            reverse = true;
          } else if (c == 27) {
            reverse = false;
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
    rows.back().push_back(PaneCell{cp, fg, bg, bold, reverse});
  }
  return rows;
}

inline std::u32string ToU32(const std::string& utf8) {
  std::u32string out;
  const std::vector<PaneRow> rows = ParseStyled(utf8);
  for (const PaneCell& c : rows[0]) out += c.ch;
  return out;
}

// A home folder of the test's own, removed with everything in it, so that
// the program never reads or writes the real user's settings and recovery
// files. Shared by two panes, it is the same user starting the program again.
struct Home {
  Home() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mv-home-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Home() {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
  }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  std::string Config() const { return path + "/config/morvaldeen"; }
  std::string State() const { return path + "/state/morvaldeen"; }
  // The environment the program is started with.
  std::string Env() const {
    return "HOME=" + Quote(path) + " XDG_CONFIG_HOME=" + Quote(path + "/config") +
           " XDG_STATE_HOME=" + Quote(path + "/state") + " ";
  }
  std::string path;
};

// A tmux server of its own with one pane running the program, followed by
// an exit marker and the terminal settings the program left behind. Without
// a home of the test's, the pane has one of its own. before is a shell
// command run first, in the same pane (kHeldUntilGo keeps the program from
// starting until Go(), so that keys can be typed ahead).
class Pane {
 public:
  static inline const std::string kHeldUntilGo = "tmux -L \"$MV_SOCKET\" wait-for go";

  Pane(int cols, int rows, const std::string& term = "xterm-256color", const std::string& args = "",
       const Home* home = nullptr, const std::string& before = "") {
    if (home == nullptr) {
      own_ = std::make_unique<Home>();
      home = own_.get();
    }
    static int serial = 0;
    socket_ = "mv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    // Should this process die without its teardown, the server does not
    // outlive it by long: the watchdog takes it down (and ends with it).
    const std::string watchdog =
        "(sleep 900; tmux -L " + socket_ + " kill-server) >/dev/null 2>&1 & ";
    const std::string program =
        "MV_SOCKET=" + socket_ + "; " + watchdog + before + (before.empty() ? "" : "; ") +
        "env TERM=" + term + " LANG=C.UTF-8 LC_ALL=C.UTF-8 " + home->Env() +
        Quote(MORVALDEEN_BINARY) + args + "; echo " + kExitMarker + "$?; stty -a; exec sleep 900";
    // The pane's shell is /bin/sh whatever the user's login shell (nologin
    // for a service account) and SHELL say, and the pane tells the test when
    // it runs.
    const Output started = Shell(
        TmuxCommand(
            "start-server \\; set-option -g default-shell /bin/sh \\; new-session -d -s mv -x " +
            std::to_string(cols) + " -y " + std::to_string(rows) + " " +
            Quote("tmux -L " + socket_ + " wait-for -S started; " + program)) +
        " 2>&1");
    const Output ran = Shell("timeout 60 " + TmuxCommand("wait-for started") + " 2>&1");
    if (started.status != 0 || ran.status != 0) {
      Tmux("kill-server");
      throw std::runtime_error("tmux could not start the test's pane with /bin/sh: " + started.out +
                               ran.out);
    }
  }
  ~Pane() { Tmux("kill-server"); }

  Output Tmux(const std::string& args) const { return Shell(TmuxCommand(args) + " 2>/dev/null"); }

  void Keys(const std::string& tmuxKeys) const { Tmux("send-keys -t mv " + tmuxKeys); }
  void Literal(const std::string& text) const { Tmux("send-keys -t mv -l " + Quote(text)); }
  // Starts the program held by kHeldUntilGo.
  void Go() const { Tmux("wait-for -S go"); }

  // The bytes typed into the pane's terminal that nobody has read yet (whole
  // lines only while the terminal is in line mode), or -1.
  int Unread() const {
    std::string tty = Tmux("display -p -t mv '#{pane_tty}'").out;
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    int unread = -1;
    if (::ioctl(fd, FIONREAD, &unread) != 0) unread = -1;
    ::close(fd);
    return unread;
  }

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

  bool WaitFor(const std::function<bool()>& ready) const { return WaitUntil(ready); }
  static bool WaitUntil(const std::function<bool()>& ready) {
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

  // Waits until the program has read every key typed so far and sleeps
  // waiting for the next one, for a check that a key did nothing: the
  // pane's terminal holds no unread input and the program has been asleep
  // for a few looks in a row (longer than its escape delay, so that a
  // half-typed sequence has been given up, and long enough for tmux to show
  // what it drew).
  bool Settle() const {
    const pid_t pid = ProgramPid();
    if (pid <= 0) return false;
    auto idle = [&] {
      const bool read = Unread() == 0;
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      std::getline(stat, line);
      const std::size_t end = line.rfind(')');
      return read && end != std::string::npos && line.compare(end, 4, ") S ") == 0;
    };
    int quiet = 0;
    return WaitFor([&] {
      quiet = idle() ? quiet + 1 : 0;
      return quiet >= 4;
    });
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
  std::string TmuxCommand(const std::string& args) const {
    return "env -u TMUX tmux -u -L " + socket_ + " -f /dev/null " + args;
  }

  std::unique_ptr<Home> own_;
  std::string socket_;
};

inline const std::u32string kShadeRow(80, U'\u2591');

inline std::string Utf8(const std::u32string& text) {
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

// Whether two screens (captures, or what a capture should show) show the
// same cells: the same characters in the same colours and attributes, where
// a blank shows only its background (and reverse video). Blanks that end a
// row are left out: tmux leaves them out of a capture, whatever their
// colours.
inline ::testing::AssertionResult SameCells(const std::vector<PaneRow>& a,
                                            const std::vector<PaneRow>& b) {
  auto shows = [](const PaneCell& c) {
    return c.ch == U' ' ? PaneCell{U' ', -1, c.bg, false, c.reverse} : c;
  };
  auto used = [](const PaneRow& row) {
    std::size_t n = row.size();
    while (n > 0 && row[n - 1].ch == U' ') --n;
    return n;
  };
  const PaneCell blank;
  for (std::size_t r = 0; r < std::max(a.size(), b.size()); ++r) {
    const PaneRow none;
    const PaneRow& x = r < a.size() ? a[r] : none;
    const PaneRow& y = r < b.size() ? b[r] : none;
    for (std::size_t c = 0; c < std::max(used(x), used(y)); ++c) {
      const PaneCell p = shows(c < x.size() ? x[c] : blank);
      const PaneCell q = shows(c < y.size() ? y[c] : blank);
      if (p.ch != q.ch || p.fg != q.fg || p.bg != q.bg || p.bold != q.bold ||
          p.reverse != q.reverse)
        return ::testing::AssertionFailure()
               << "row " << r + 1 << " col " << c + 1 << ": U+" << std::hex
               << static_cast<unsigned>(p.ch) << " fg " << std::dec << p.fg << " bg " << p.bg
               << (p.bold ? " bold" : "") << (p.reverse ? " reverse" : "") << " against U+"
               << std::hex << static_cast<unsigned>(q.ch) << " fg " << std::dec << q.fg << " bg "
               << q.bg << (q.bold ? " bold" : "") << (q.reverse ? " reverse" : "");
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether the pane shows text at (row, col).
inline ::testing::AssertionResult Shows(const Pane& pane, int row, int col,
                                        const std::u32string& text) {
  const std::u32string seen = pane.At(row, col, text.size());
  if (seen == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " col " << col << ": expected \""
                                       << Utf8(text) << "\", seen \"" << Utf8(seen) << "\"\n"
                                       << pane.Text();
}

}  // namespace mv::e2e

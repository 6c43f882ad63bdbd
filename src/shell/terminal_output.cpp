#include "shell/terminal_output.h"

#include <curses.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace mv {

namespace {

constexpr int kNever = 1 << 20;  // the cost of a move the terminal cannot make

bool ValidCap(const char* cap) {
  return cap != nullptr && cap != reinterpret_cast<const char*>(-1) && *cap != '\0';
}

// tputs hands over one byte at a time, with no place of its own to say where.
std::string* gSink = nullptr;
int ToSink(int c) {
  gSink->push_back(static_cast<char>(c));
  return c;
}

// A capability string (its parameters filled in) as the terminal gets it:
// padding as tputs works it out.
std::string Expand(const char* cap) {
  std::string out;
  if (!ValidCap(cap)) return out;
  gSink = &out;
  tputs(cap, 1, ToSink);
  gSink = nullptr;
  return out;
}
std::string Cap(const char* name) {
  return Expand(tigetstr(name));
}
const char* CapText(const char* name) {
  const char* cap = tigetstr(name);
  return ValidCap(cap) ? cap : nullptr;
}

// PC colour numbers 0-7 in ANSI order, and in the order of terminals that
// only have setf/setb (the PC's own).
constexpr short kAnsi[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr short kPcOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool IsBlank(const Cell& cell) {
  return cell.ch == ' ' || cell.ch == 0;
}

}  // namespace

void TerminalOutput::Setup(bool colours, bool manyColours) {
  sgr0_ = Cap("sgr0");
  if (sgr0_.empty() && CapText("sgr"))
    sgr0_ = Expand(tiparm(CapText("sgr"), 0, 0, 0, 0, 0, 0, 0, 0, 0));
  op_ = Cap("op");
  bold_ = Cap("bold");
  rev_ = Cap("rev");
  clear_ = Cap("clear");
  el_ = Cap("el");
  cr_ = Cap("cr");
  cuf1_ = Cap("cuf1");
  cub1_ = Cap("cub1");
  cud1_ = Cap("cud1");
  cuu1_ = Cap("cuu1");
  civis_ = Cap("civis");
  cnorm_ = Cap("cnorm");
  cvvis_ = Cap("cvvis");
  smam_ = Cap("smam");
  rmam_ = Cap("rmam");
  smir_ = Cap("smir");
  rmir_ = Cap("rmir");
  ich_ = CapText("ich") ? Expand(tiparm(CapText("ich"), 1)) : Cap("ich1");
  // A line feed that the terminal driver turns into CR LF is no move down.
  termios tty{};
  if (cud1_ == "\n" && tcgetattr(STDOUT_FILENO, &tty) == 0 && (tty.c_oflag & OPOST) != 0 &&
      (tty.c_oflag & ONLCR) != 0)
    cud1_.clear();
  hasHpa_ = CapText("hpa") != nullptr;
  hasVpa_ = CapText("vpa") != nullptr;
  hasCuf_ = CapText("cuf") != nullptr;
  hasCub_ = CapText("cub") != nullptr;
  hasCud_ = CapText("cud") != nullptr && !cud1_.empty();
  hasCuu_ = CapText("cuu") != nullptr;
  autoMargins_ = tigetflag("am") > 0;
  newlineGlitch_ = tigetflag("xenl") > 0;
  backColourErase_ = tigetflag("bce") > 0;

  const char* setaf = CapText("setaf");
  const char* setab = CapText("setab");
  const char* setf = CapText("setf");
  const char* setb = CapText("setb");
  colours_ = colours && ((setaf && setab) || (setf && setb));
  manyColours_ = colours_ && manyColours;
  // Attributes the terminal cannot show together with colours (ncv).
  const int ncv = tigetnum("ncv");
  boldWithColour_ = !(ncv > 0 && (ncv & 32) != 0);
  if (colours_) {
    for (int c = 0; c < (manyColours_ ? 16 : 8); ++c) {
      const int pc = (c & 8) | kPcOrder[c & 7];
      setaf_[static_cast<std::size_t>(c)] =
          setaf && setab ? Expand(tiparm(setaf, c)) : Expand(tiparm(setf, pc));
      if (c < 8)
        setab_[static_cast<std::size_t>(c)] =
            setaf && setab ? Expand(tiparm(setab, c)) : Expand(tiparm(setb, pc));
    }
  }
  leave_ = sgr0_ + (colours_ ? op_ : std::string()) + cnorm_;
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = Cp437ToUnicode(static_cast<unsigned char>(b));
    Utf8& g = glyphs_[static_cast<std::size_t>(b)];
    if (cp < 0x80) {
      g = {{static_cast<char>(cp)}, 1};
    } else if (cp < 0x800) {
      g = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))}, 2};
    } else {
      g = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))},
           3};
    }
  }
}

const TerminalOutput::Look& TerminalOutput::LookOf(int fg, int bg) {
  const auto key = static_cast<std::size_t>(fg * 8 + bg);
  Look& look = looks_[key];
  if (lookKnown_[key]) return look;
  lookKnown_[key] = true;
  if (!colours_) {
    // No colours: a background lighter than the text shows as reverse video.
    static constexpr int kLight[8] = {0, 1, 4, 6, 2, 3, 5, 7};
    look.reverse = kLight[bg & 7] > kLight[fg & 7] + (fg & 8);
    look.bold = (fg & 8) != 0;
    return look;
  }
  look.fg = kAnsi[fg & 7];
  look.bg = kAnsi[bg & 7];
  if (fg & 8) {
    if (manyColours_)
      look.fg = static_cast<short>(look.fg + 8);
    else
      look.bold = boldWithColour_;  // eight colours: bold gives the bright shade
  }
  return look;
}

void TerminalOutput::SetLook(int fg, int bg) {
  const int key = fg * 8 + bg;
  if (key == lookKey_) return;
  const Look& want = LookOf(fg, bg);
  // Attributes go off only all together, colours with them.
  if (!attrsKnown_ || (attrs_.bold && !want.bold) || (attrs_.reverse && !want.reverse)) {
    out_ += sgr0_;
    attrs_ = Look{-2, -2, false, false};
    attrsKnown_ = true;
  }
  if (want.bold && !attrs_.bold) out_ += bold_;
  if (want.reverse && !attrs_.reverse) out_ += rev_;
  if (colours_) {
    if (attrs_.fg != want.fg) out_ += setaf_[static_cast<std::size_t>(want.fg)];
    if (attrs_.bg != want.bg) out_ += setab_[static_cast<std::size_t>(want.bg)];
  }
  attrs_ = want;
  lookKey_ = key;
}

void TerminalOutput::Normal() {
  lookKey_ = -1;
  if (attrsKnown_ && attrs_.fg == -1 && attrs_.bg == -1 && !attrs_.bold && !attrs_.reverse) return;
  if (!attrsKnown_ || attrs_.bold || attrs_.reverse) {
    out_ += sgr0_;
    attrs_ = Look{-2, -2, false, false};
  }
  if (colours_ && (attrs_.fg != -1 || attrs_.bg != -1)) out_ += op_;
  attrs_ = Look{};
  attrsKnown_ = true;
}

bool TerminalOutput::BlanksLookSame(const Cell& a, const Cell& b) {
  if (!IsBlank(a) || !IsBlank(b)) return false;
  const Look& x = LookOf(a.fg, a.bg);
  const Look& y = LookOf(b.fg, b.bg);
  return x.bg == y.bg && x.reverse == y.reverse;
}

bool TerminalOutput::CanErase(const Cell& cell) {
  const Look& look = LookOf(cell.fg, cell.bg);
  return !look.reverse && (!colours_ || backColourErase_);
}

const std::string& TerminalOutput::Cup(int row, int col) {
  std::string& s = cup_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  if (s.empty()) s = Expand(tiparm(tigetstr("cup"), row, col));
  return s;
}

const std::string& TerminalOutput::Param(std::array<std::string, kCols + 1>& cache,
                                         const char* name, int n) {
  std::string& s = cache[static_cast<std::size_t>(n)];
  if (s.empty()) s = Expand(tiparm(tigetstr(name), n));
  return s;
}

int TerminalOutput::ParamCost(std::array<std::string, kCols + 1>& cache, const char* name, int n) {
  return static_cast<int>(Param(cache, name, n).size());
}

// The cheapest way there of those the terminal has: an absolute move, moves
// down, up, left or right from where the cursor is (after a carriage return
// or not), or, a few cells to the right on the row being written, writing
// again the cells in between when they have the colours already set.
void TerminalOutput::MoveTo(int row, int col, const Cell* line) {
  if (placed_ && row == row_ && col == col_) return;
  enum Way { kNone, kAbsolute, kParam, kRepeat, kRewrite };
  struct Step {
    Way way = kNone;
    int cost = 0;
  };
  // Along one axis, from from to to: n cells down/right (to > from) or up/left.
  auto along = [&](bool vertical, int from, int to, bool rewrite) {
    Step best;
    if (from == to) return best;
    best.cost = kNever;
    const int n = std::abs(to - from);
    auto consider = [&](Way way, int cost) {
      if (cost < best.cost) best = Step{way, cost};
    };
    if (vertical ? hasVpa_ : hasHpa_)
      consider(kAbsolute, ParamCost(vertical ? vpa_ : hpa_, vertical ? "vpa" : "hpa", to));
    const bool forward = to > from;
    const bool hasParam = vertical ? (forward ? hasCud_ : hasCuu_) : (forward ? hasCuf_ : hasCub_);
    if (hasParam)
      consider(kParam,
               ParamCost(vertical ? (forward ? cud_ : cuu_) : (forward ? cuf_ : cub_),
                         vertical ? (forward ? "cud" : "cuu") : (forward ? "cuf" : "cub"), n));
    const std::string& one = vertical ? (forward ? cud1_ : cuu1_) : (forward ? cuf1_ : cub1_);
    if (!one.empty()) consider(kRepeat, n * static_cast<int>(one.size()));
    if (rewrite && forward && n <= 4) {
      int cost = 0;
      for (int c = from; c < to && cost < kNever; ++c)
        cost = line[c].fg * 8 + line[c].bg == lookKey_ ? cost + glyphs_[line[c].ch].size : kNever;
      consider(kRewrite, cost);
    }
    return best;
  };
  auto emit = [&](bool vertical, int from, int to, Step step) {
    const bool forward = to > from;
    const int n = std::abs(to - from);
    switch (step.way) {
      case kNone:
        break;
      case kAbsolute:
        out_ += Param(vertical ? vpa_ : hpa_, vertical ? "vpa" : "hpa", to);
        break;
      case kParam:
        out_ += Param(vertical ? (forward ? cud_ : cuu_) : (forward ? cuf_ : cub_),
                      vertical ? (forward ? "cud" : "cuu") : (forward ? "cuf" : "cub"), n);
        break;
      case kRepeat:
        for (int i = 0; i < n; ++i)
          out_ += vertical ? (forward ? cud1_ : cuu1_) : (forward ? cuf1_ : cub1_);
        break;
      case kRewrite:
        for (int c = from; c < to; ++c) {
          const Utf8& g = glyphs_[line[c].ch];
          out_.append(g.bytes, g.size);
        }
        break;
    }
  };
  const std::string& cup = Cup(row, col);
  int best = static_cast<int>(cup.size());
  enum Plan { kCup, kFromHere, kFromCr } plan = kCup;
  Step down, across, downCr, acrossCr;
  if (placed_) {
    down = along(true, row_, row, false);
    across = along(false, col_, col, line != nullptr && row == row_);
    if (down.cost + across.cost < best) {
      best = down.cost + across.cost;
      plan = kFromHere;
    }
    if (!cr_.empty() && col_ != 0) {
      downCr = down;
      acrossCr = along(false, 0, col, false);
      const int cost = static_cast<int>(cr_.size()) + downCr.cost + acrossCr.cost;
      if (cost < best) {
        best = cost;
        plan = kFromCr;
      }
    }
  }
  switch (plan) {
    case kCup:
      out_ += cup;
      break;
    case kFromHere:
      emit(true, row_, row, down);
      emit(false, col_, col, across);
      break;
    case kFromCr:
      out_ += cr_;
      emit(true, row_, row, downCr);
      emit(false, 0, col, acrossCr);
      break;
  }
  placed_ = true;
  row_ = row;
  col_ = col;
}

void TerminalOutput::Glyph(const Cell& cell, int row, int termLines, int termCols) {
  if (col_ == termCols - 1 && row == termLines - 1 && autoMargins_ && !newlineGlitch_) {
    CornerGlyph(cell, (&cell)[-1], row);  // the cell before it in the row
    return;
  }
  if (cell.fg * 8 + cell.bg != lookKey_) SetLook(cell.fg, cell.bg);
  const Utf8& g = glyphs_[cell.ch];
  out_.append(g.bytes, g.size);
  // At the last column the cursor stays put or wraps, as the terminal does:
  // the next move starts afresh.
  if (++col_ >= termCols) placed_ = false;
}

// The last cell of the screen would scroll it: it goes with the margins
// off, or is written one cell to the left and pushed into place by
// inserting the cell that belongs there, or is left out.
void TerminalOutput::CornerGlyph(const Cell& cell, const Cell& left, int row) {
  const Utf8& g = glyphs_[cell.ch];
  if (!smam_.empty() && !rmam_.empty()) {
    SetLook(cell.fg, cell.bg);
    out_ += rmam_;
    out_.append(g.bytes, g.size);
    out_ += smam_;
  } else if (!ich_.empty() || (!smir_.empty() && !rmir_.empty())) {
    MoveTo(row, kCols - 2, nullptr);
    SetLook(cell.fg, cell.bg);
    out_.append(g.bytes, g.size);
    ++col_;
    MoveTo(row, kCols - 2, nullptr);
    SetLook(left.fg, left.bg);
    out_ += ich_.empty() ? smir_ : ich_;
    out_.append(glyphs_[left.ch].bytes, glyphs_[left.ch].size);
    if (ich_.empty()) out_ += rmir_;
  }
  placed_ = false;
}

void TerminalOutput::Paint(const ScreenModel& model, ShownScreen& shown, int termLines,
                           int termCols) {
  const bool fresh = !shown.Known();
  if (fresh) Clear();
  const int want = model.CursorVisible() ? (blockCursor_ ? 1 : 2) : 0;
  if (want == 0) ShowCursor(0);
  // Blanks at the end of a row go with one erase, where the terminal erases
  // in the colours set (or has none) and its line ends where the screen's
  // does.
  const bool erase = !el_.empty() && termCols == kCols;
  for (int r = 1; r <= kRows; ++r) {
    const Cell* line = &model.At(r, 1);
    shown.ChangedRuns(model, r, [&](int first, int last, const Cell* before) {
      // A cell that looks as it did (a blank in the same background) is not
      // sent again.
      auto send = [&](int c) {
        return before == nullptr || !LooksSame(before[c - 1], line[c - 1]);
      };
      int end = last;
      if (erase && last == kCols && IsBlank(line[kCols - 1]) && CanErase(line[kCols - 1])) {
        int from = kCols;
        while (from > first && LooksSame(line[from - 2], line[kCols - 1])) --from;
        int sent = 0;
        for (int c = from; c <= kCols; ++c) sent += send(c);
        if (sent > static_cast<int>(el_.size())) end = from - 1;
      }
      for (int c = first; c <= end; ++c) {
        if (!send(c)) continue;
        if (!placed_ || row_ != r - 1 || col_ != c - 1) MoveTo(r - 1, c - 1, line);
        Glyph(line[c - 1], r - 1, termLines, termCols);
      }
      if (end < last) {
        MoveTo(r - 1, end, line);
        SetLook(line[end].fg, line[end].bg);
        out_ += el_;
      }
    });
  }
  shown.AllTaken();
  if (want > 0) {
    MoveTo(std::clamp(model.Row(), 1, kRows) - 1, std::clamp(model.Col(), 1, kCols) - 1, nullptr);
    ShowCursor(want);
  } else {
    // A hidden cursor is left at the last cell, where writing every cell
    // leaves it: a terminal that cannot hide it shows it there.
    MoveTo(kRows - 1, kCols - 1, nullptr);
  }
}

void TerminalOutput::Clear() {
  Normal();
  out_ += clear_;
  placed_ = true;
  row_ = col_ = 0;
}

void TerminalOutput::Text(int row, int col, std::string_view text, int termCols) {
  Normal();
  MoveTo(row, col, nullptr);
  out_ += text;
  col_ += static_cast<int>(text.size());
  if (col_ >= termCols) placed_ = false;
}

void TerminalOutput::ShowCursor(int visibility) {
  if (visibility == cursor_) return;
  // "Very visible" changes how a shown cursor looks; on some terminals
  // (screen) it does not show a hidden one: the normal form comes first.
  // Without a "very visible" form the normal cursor will have to do.
  if (visibility == 2 && cursor_ != 1) out_ += cnorm_;
  if (visibility == 2) out_ += cvvis_;
  if (visibility == 1) out_ += cnorm_;
  if (visibility == 0) out_ += civis_;
  cursor_ = visibility;
}

void TerminalOutput::Send() {
  const char* p = out_.data();
  std::size_t left = out_.size();
  while (left > 0) {
    const ssize_t n = write(STDOUT_FILENO, p, left);
    if (n > 0) {
      p += n;
      left -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0) break;
    } else {
      break;  // the terminal is gone: its hang-up ends the program at the next read
    }
  }
  out_.clear();
}

}  // namespace mv

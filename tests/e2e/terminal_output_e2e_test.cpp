// The renderer's bytes shown by a real terminal (tmux): a long run of
// random changes to the screen model, each sent as a refresh would send it,
// must leave on the terminal exactly the cells of the model, on terminals
// with 256, 8 and no colours, with and without erasing in the background
// colour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shell/screen.h"
#include "shell/shown_screen.h"
#include "shell/terminal_output.h"
#include "support/pane.h"

// Last: its names for the capabilities (lines, columns ...) are macros.
#include <curses.h>
#include <term.h>

namespace mv {
namespace {

using e2e::PaneCell;
using e2e::PaneRow;

// What a cell of the model looks like on a terminal of the kind, as tmux
// reports it: ANSI colour numbers, bold for a bright colour where there are
// only eight, reverse video for a light background where there are none.
PaneCell Expected(const Cell& cell, int colours) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  PaneCell out;
  out.ch = Cp437ToUnicode(cell.ch);
  if (colours == 0) {
    static constexpr int kLight[8] = {0, 1, 4, 6, 2, 3, 5, 7};
    out.reverse = kLight[cell.bg & 7] > kLight[cell.fg & 7] + (cell.fg & 8);
    out.bold = (cell.fg & 8) != 0;
    return out;
  }
  out.fg = kAnsi[cell.fg & 7] + (colours >= 16 && (cell.fg & 8) ? 8 : 0);
  out.bg = kAnsi[cell.bg & 7];
  out.bold = colours < 16 && (cell.fg & 8);
  return out;
}

// Random writes of the kinds the screens make: text in a colour, the same
// text in another colour, blanks to the end of a row, a whole screen
// cleared, glyphs from the code page's upper half and control range.
void Scribble(ScreenModel& model, std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static const std::string kGlyphs =
      std::string("ABCxyz019 .$%") + cp437::kRightMarker + cp437::kLeftMarker + cp437::kLightShade +
      cp437::kVertical + cp437::kHorizontal + cp437::kTopLeft + '\x00' + '\x01' + '\x7f' + '\xe1';
  const int what = pick(11);
  model.SetColour(pick(16), pick(8));
  if (what == 0) {
    model.Clear();
    return;
  }
  const int row = 1 + pick(kRows), col = 1 + pick(kCols);
  model.Locate(row, col);
  if (what <= 2) {
    model.Print(std::string(static_cast<std::size_t>(kCols - col + 1), ' '));
    return;
  }
  if (what == 3) {  // the cells there again, in the colours just set
    model.Print(model.Text(row, col, 1 + pick(12)));
    return;
  }
  if (what == 4) {  // single cells a few apart, over cells in other colours
    for (int c = col; c <= kCols; c += 2 + pick(3)) {
      model.Locate(row, c);
      model.Print(std::string(1, kGlyphs[static_cast<std::size_t>(pick(5))]));
    }
    return;
  }
  std::string text;
  for (int n = 1 + pick(20); n > 0; --n)
    text += kGlyphs[static_cast<std::size_t>(pick(static_cast<int>(kGlyphs.size())))];
  model.Print(text);
}

class TerminalOutputE2e : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(TerminalOutputE2e, RefreshesLeaveTheModelsCells) {
  const char* term = GetParam();
  int err = 0;
  ASSERT_EQ(setupterm(term, STDOUT_FILENO, &err), OK) << term;
  const int colours = tigetnum("colors") > 0 ? tigetnum("colors") : 0;
  TerminalOutput output;
  output.Setup(colours >= 8, colours >= 16);
  ScreenModel model;
  ShownScreen shown;
  std::mt19937 random(1093);
  std::string bytes;
  for (int refresh = 0; refresh < 150; ++refresh) {
    for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n) Scribble(model, random);
    output.Paint(model, shown, kRows, kCols);
    bytes += output.Take();
  }
  del_curterm(cur_term);

  const std::string file = (std::filesystem::temp_directory_path() /
                            ("mv-output-" + std::to_string(getpid()) + "-" + term))
                               .string();
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string sock = "mv-output-" + std::to_string(getpid());
  auto tmux = [&](const std::string& args) {
    return e2e::Shell("env -u TMUX tmux -u -L " + sock + " -f /dev/null " + args + " 2>/dev/null");
  };
  // The bytes as they are: no line-feed translation on the way.
  tmux("new-session -d -s mv -x 80 -y 25 " +
       e2e::Quote("stty raw -echo -opost; cat " + e2e::Quote(file) + "; exec sleep 60"));
  std::vector<PaneRow> rows;
  const bool shown_all = e2e::Pane::WaitUntil([&] {
    rows = e2e::ParseStyled(tmux("capture-pane -p -e -t mv").out);
    std::vector<PaneRow> want(kRows);
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) want[r - 1].push_back(Expected(model.At(r, c), colours));
    return e2e::SameCells(rows, want);
  });
  std::vector<PaneRow> want(kRows);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) want[r - 1].push_back(Expected(model.At(r, c), colours));
  EXPECT_TRUE(shown_all) << e2e::SameCells(rows, want).message() << "\n"
                         << model.DumpUtf8() << tmux("capture-pane -p -t mv").out;
  tmux("kill-server");
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalOutputE2e,
                         ::testing::Values("xterm-256color", "screen-256color", "xterm", "linux",
                                           "vt100"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* p = info.param; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
}  // namespace mv

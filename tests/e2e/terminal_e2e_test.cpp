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
#include <vector>

#include "support/pane.h"

using namespace mv::e2e;

namespace {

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
  static void ExpectRestored(const Pane& pane, int status = 0) {
    ASSERT_TRUE(pane.WaitForText("speed ")) << pane.Text();
    const std::string text = pane.Text();
    EXPECT_NE(text.find(kExitMarker + std::to_string(status) + "\n"), std::string::npos) << text;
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

// From the main menu to the worksheet with a sale price typed in, back at
// its choice field: the figures, the price's bar and the rows below change.
void TypeASalePrice(const Pane& pane) {
  ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForText("FILL OUT ALL THE ENTRY BLANKS")) << pane.Text();
  pane.Keys("5");  // ends the first-pass hint and stays as the choice
  ASSERT_TRUE(pane.WaitForAt(23, 57, U"5")) << pane.Text();
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("Enter Sales Price")) << pane.Text();
  pane.Literal("250000");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForAt(23, 27, U"Enter Choice and Press ENTER")) << pane.Text();
  ASSERT_TRUE(pane.WaitForAt(4, 19, U"250000.00")) << pane.Text();
}

// The escape sequences differ from one terminal type to the next; the cells
// they leave do not: the same keys give the same screen on screen-256color
// as on xterm-256color, and on linux as on xterm (eight colours, bold for
// the bright ones), cursor included.
TEST_F(TerminalE2e, EveryTerminalTypeShowsTheSameCells) {
  const char* const pairs[][2] = {{"xterm-256color", "screen-256color"}, {"xterm", "linux"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair[0]) + " and " + pair[1]);
    Pane a(80, 25, pair[0]);
    Pane b(80, 25, pair[1]);
    TypeASalePrice(a);
    TypeASalePrice(b);
    EXPECT_TRUE(SameCells(a.Styled(), b.Styled())) << a.Text() << b.Text();
    EXPECT_EQ(a.Cursor(), b.Cursor());
    EXPECT_EQ(a.Cursor(), "1 23 57");
  }
}

// Larger, then too small (the notice), then the right size again: the screen
// comes back cell for cell as it was, and a larger terminal shows it in its
// top left corner with nothing around it.
TEST_F(TerminalE2e, ResizesRedrawTheSameCells) {
  for (const char* term : {"xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    Pane pane(80, 25, term);
    TypeASalePrice(pane);
    const std::vector<PaneRow> before = pane.Styled();
    const std::string cursor = pane.Cursor();
    pane.Tmux("resize-window -t mv -x 100 -y 30");
    EXPECT_TRUE(pane.WaitFor([&] { return SameCells(pane.Styled(), before); }))
        << SameCells(pane.Styled(), before) << "\n"
        << pane.Text();
    pane.Tmux("resize-window -t mv -x 70 -y 20");
    ASSERT_TRUE(pane.WaitForText("this one is 70 x 20")) << pane.Text();
    pane.Tmux("resize-window -t mv -x 80 -y 25");
    EXPECT_TRUE(pane.WaitFor([&] { return SameCells(pane.Styled(), before); }))
        << SameCells(pane.Styled(), before) << "\n"
        << pane.Text();
    EXPECT_EQ(pane.Cursor(), cursor);
    // The screen still takes keys.
    pane.Keys("q Enter");
    EXPECT_TRUE(pane.WaitForText("Save them first?")) << pane.Text();
  }
}

// A row whose colours change in the middle while its text stays: the cost
// screen's two buttons swap their looks at each arrow key, across a run of
// unchanged letters, with bold (eight colours) and reverse video (none) going
// on and off.
TEST_F(TerminalE2e, ColoursChangeUnderUnchangedText) {
  for (const char* term : {"xterm-256color", "xterm", "vt100"}) {
    SCOPED_TRACE(term);
    Pane pane(80, 25, term);
    ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
    pane.Keys("1");
    ASSERT_TRUE(pane.WaitForText("FILL OUT ALL THE ENTRY BLANKS")) << pane.Text();
    pane.Keys("1 7 Enter");
    ASSERT_TRUE(pane.WaitForText("INSPECTION FEES")) << pane.Text();
    for (int i = 0; i < 8; ++i) pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitForAt(17, 30, U"\u2190EXIT\u2192          \u2190EDIT\u2192"))
        << pane.Text();
    // The looks of the six cells of each button.
    auto looks = [&] {
      const std::vector<PaneRow> rows = pane.Styled();
      std::vector<std::vector<int>> out;
      for (int col : {30, 46}) {
        std::vector<int> look;
        for (int c = col; c < col + 6; ++c) {
          const PaneCell& cell = rows.at(16).at(static_cast<std::size_t>(c - 1));
          look.insert(look.end(), {cell.fg, cell.bg, cell.bold, cell.reverse});
        }
        out.push_back(look);
      }
      return out;
    };
    const auto first = looks();
    ASSERT_NE(first[0], first[1]);
    for (std::size_t i = 4; i < first[0].size(); ++i) EXPECT_EQ(first[0][i], first[0][i % 4]);
    pane.Keys("Right");
    ASSERT_TRUE(pane.WaitFor([&] { return looks()[0] == first[1]; })) << pane.Text();
    EXPECT_EQ(looks()[1], first[0]);
    EXPECT_TRUE(Shows(pane, 17, 30, U"\u2190EXIT\u2192          \u2190EDIT\u2192"));
    pane.Keys("Left");
    ASSERT_TRUE(pane.WaitFor([&] { return looks() == first; })) << pane.Text();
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
  // € has no letter to stand for it.
  ASSERT_TRUE(pane.WaitForAt(2, 10, U"Zo\u00eb? \u00bd  ")) << pane.Text();
  EXPECT_TRUE(Shows(pane, 23, 27, U"Enter Choice and Press ENTER"));
  // Letters the code page lacks are kept as their plain letters.
  pane.Keys("2 Enter");
  pane.Literal("ZO\u00cb GARC\u00cdA \u0141 \u0218");
  pane.Keys("Enter");
  EXPECT_TRUE(pane.WaitForAt(2, 49, U"ZOE GARCIA L S ")) << pane.Text();
  // A letter and a combining mark typed after it are one letter: É and ñ
  // are in the code page, Ë is not; a mark no letter takes adds nothing.
  pane.Keys("3 Enter");
  pane.Literal("E\u0301MILE NU\u0303n\u0303ez E\u0308 S\u030c");
  pane.Keys("Enter");
  EXPECT_TRUE(pane.WaitForAt(3, 12, U"\u00c9MILE NU\u00f1ez E S ")) << pane.Text();
}

class TerminalSignalE2e : public TerminalE2e, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignalE2e, SignalEndsTheProgramAndRestoresTheTerminal) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  const pid_t pid = pane.ProgramPid();
  ASSERT_GT(pid, 0);
  const auto start = Clock::now();
  ASSERT_EQ(kill(pid, GetParam()), 0);
  // A kill is told from a quit: 128 + the signal, as shells report it.
  ExpectRestored(pane, 128 + GetParam());
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  // Off the alternate screen, with the cursor shown again.
  EXPECT_EQ(pane.Tmux("display -p -t mv '#{alternate_on}'").out, "0\n");
  EXPECT_NE(pane.Cursor(), "0");
}

std::string SignalName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case SIGTERM:
      return "Term";
    case SIGINT:
      return "Int";
    case SIGHUP:
      return "Hup";
    case SIGQUIT:
      return "Quit";
    case SIGUSR1:
      return "Usr1";
  }
  return std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalE2e,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1), SignalName);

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

// An Alt key is one extended key: at the cost screen's buttons it does
// nothing, and no letter of it reaches the worksheet's choice field. A mouse
// report and a half-typed sequence are dropped whole.
// A resize redraws the whole screen, rows unchanged since the last drawing
// included: bigger and back, the menu is all there.
TEST_F(TerminalE2e, ResizeBiggerAndBackRedrawsTheMenu) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  const std::string menu = pane.Text();
  pane.Tmux("resize-window -t mv -x 100 -y 30");
  ASSERT_TRUE(pane.WaitFor([&] { return pane.Lines().size() >= 30; })) << pane.Text();
  pane.Tmux("resize-window -t mv -x 80 -y 25");
  ExpectMainMenu(pane);
  EXPECT_TRUE(pane.WaitFor([&] { return pane.Text() == menu; })) << pane.Text();
}

// A report looked at and left with ESC: the worksheet's rows come back
// drawn as they were, though the view drew other lines on them.
TEST_F(TerminalE2e, WorksheetRowsAsBeforeAfterAView) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  pane.Keys("1 5 Enter");
  pane.Literal("150000");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("SALES PRICE:    150000.00")) << pane.Text();
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  const std::vector<std::string> before = pane.Lines();
  pane.Keys("V Enter B Enter");
  ASSERT_TRUE(pane.WaitForText("ESC returns")) << pane.Text();
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor([&] { return pane.Text().find("ESC returns") == std::string::npos; }));
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  const bool same = pane.WaitFor([&] {
    const std::vector<std::string> after = pane.Lines();
    return after.size() >= 21 &&
           std::equal(before.begin() + 16, before.begin() + 21, after.begin() + 16);
  });
  EXPECT_TRUE(same) << pane.Text();
}

TEST_F(TerminalE2e, AltKeysAndEscapeSequencesAreNotTyped) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForAt(23, 27, U"Enter Choice and Press ENTER")) << pane.Text();
  pane.Keys("1 7 Enter");
  ASSERT_TRUE(pane.WaitForText("INSPECTION FEES")) << pane.Text();
  for (int i = 0; i < 8; ++i) pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("arrow keys = select")) << pane.Text();
  pane.Keys("M-x");
  ASSERT_TRUE(pane.Settle());
  EXPECT_NE(pane.Text().find("INSPECTION FEES"), std::string::npos) << pane.Text();
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor([&] {
    return pane.Text().find("INSPECTION FEES") == std::string::npos;
  })) << pane.Text();
  for (const char* sequence : {"\x1b[M !!", "\x1b[<0;10;5M", "\x1b[<0;10;5m", "\x1b["})
    pane.Literal(sequence);
  // Typed at once, a letter would end the half-typed sequence: type once the
  // program has read the sequences and given the last one up.
  ASSERT_TRUE(pane.Settle());
  pane.Literal("ab");
  ASSERT_TRUE(pane.WaitFor([&] { return pane.Cursor() == "1 23 59"; })) << pane.Cursor();
  EXPECT_TRUE(Shows(pane, 23, 55, U"  ab  ")) << pane.Text();
}

// Without colours, a light background shows as reverse video: the title row
// of the worksheet and an entry field's bar.
TEST_F(TerminalE2e, ReverseVideoWithoutColours) {
  Pane pane(80, 25, "vt100");
  ExpectMainMenu(pane);
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForAt(23, 27, U"Enter Choice and Press ENTER")) << pane.Text();
  pane.Keys("5 Enter");
  ASSERT_TRUE(pane.WaitForText("Enter Sales Price")) << pane.Text();
  const std::vector<PaneRow> rows = pane.Styled();
  ASSERT_GE(rows.size(), 4u);
  ASSERT_GE(rows[0].size(), 40u);
  EXPECT_TRUE(rows[0][0].reverse);   // row 1, the title bar
  EXPECT_TRUE(rows[0][35].reverse);  // "SALES / PURCHASE"
  ASSERT_GE(rows[3].size(), 27u);
  EXPECT_TRUE(rows[3][17].reverse);  // row 4, the price's bar from column 17
  EXPECT_FALSE(rows[3][1].reverse);  // its label
  // Typed and entered, the price shows without the bar; the title keeps its
  // reverse video.
  pane.Literal("1234");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForAt(4, 21, U"1234.00")) << pane.Text();
  const std::vector<PaneRow> after = pane.Styled();
  ASSERT_GE(after[3].size(), 27u);
  for (int c = 16; c < 27; ++c) EXPECT_FALSE(after[3][static_cast<std::size_t>(c)].reverse) << c;
  EXPECT_TRUE(after[0][0].reverse);
  EXPECT_TRUE(after[0][35].reverse);
}

// A key ends the first-pass hint's 3-second pause at once.
TEST_F(TerminalE2e, KeyEndsThePause) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForText("FILL OUT ALL THE ENTRY BLANKS")) << pane.Text();
  const auto start = Clock::now();
  pane.Keys("x");
  ASSERT_TRUE(pane.WaitForAt(23, 27, U"Enter Choice and Press ENTER")) << pane.Text();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1200));
  // The key stays for the next read: the choice field has it.
  EXPECT_TRUE(pane.WaitForAt(23, 57, U"x")) << pane.Text();
}

// A terminal that cannot place the cursor is refused with a message.
TEST_F(TerminalE2e, DumbTerminalIsRefused) {
  Pane pane(80, 25, "dumb");
  ASSERT_TRUE(pane.WaitForText(kExitMarker)) << pane.Text();
  EXPECT_NE(pane.Text().find("cannot place the cursor or clear the screen"), std::string::npos)
      << pane.Text();
  EXPECT_NE(pane.Text().find(kExitMarker + "1\n"), std::string::npos) << pane.Text();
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
      {"--help extra", 2, "--help takes no other arguments"},
      {"", 1, "must be a terminal"},
      {"--print", 2, "--print needs S, B, W, A or C"},
      {"--print X sale.net", 2, "--print needs S, B, W, A or C"},
      {"--print S", 2, "--print needs a FILE.net"},
      {"--show", 2, "--show needs a FILE.net"},
      {"--print S a.net --show b.net", 2, "--print and --show take one worksheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Home home;
    const std::string bin =
        "env " + home.Env() + Quote(MORVALDEEN_BINARY) + " " + c.args + " </dev/null";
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

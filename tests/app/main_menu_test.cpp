/*
 * Drives the main menu and the failure trap with scripted keys, then checks the screen, beeps,
 * pauses and settings they leave. Run gives true when the program or action ends by itself and
 * false when the keys run out while it still waits. StartUp resets the settings before it shows
 * the menu, so a test that needs its own settings enters through RunMainMenu or RunTrapped. The
 * trap tests use actions that fail on purpose and count their entries in the shared calls, which
 * has to be 0 before each run. The last test joins both halves, with a failure typed into the real
 * worksheet.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace mv {
namespace {

// At 31 cells from column 30 this covers the whole 23-cell prompt that stands there before.
const std::string kInvalid = " Invalid Choice! Select Again. ";

TEST(MainMenu, DrawsTheMenu) {
  test::Session run;
  EXPECT_FALSE(run.Run(StartUp));
  const std::string shade(80, '\xB0');
  for (int row : {2, 5, 19, 21}) {
    EXPECT_EQ(run.con.Row(row), shade) << row;
    EXPECT_EQ(run.con.At(row, 40).fg, 15);
    EXPECT_EQ(run.con.At(row, 40).bg, 1);
  }
  EXPECT_EQ(run.con.Text(3, 28, 25), "MORVALDEEN  1.46 Rev.1093");
  EXPECT_EQ(run.con.Text(4, 28, 25), "   REAL ESTATE PROGRAM   ");
  // The literal is split because a hex escape takes in each hex digit that follows: written
  // together, \x111 would be one character out of range. The Q further down is no hex digit and
  // needs no split.
  EXPECT_EQ(run.con.Text(9, 20, 36),
            "\x11"
            "1\x10     SALES / PURCHASE  WORKSHEET ");
  EXPECT_EQ(run.con.Text(11, 20, 35),
            "\x11"
            "2\x10     SYSTEM SET UP FILE/DEFAULTS");
  EXPECT_EQ(run.con.Text(13, 20, 35), "\x11Q\x10     QUIT/EXIT and RETURN TO DOS");
  EXPECT_EQ(run.con.Text(20, 30, 23), " Your Selection Please ");
  for (int row : {1, 6, 10, 12, 18, 22, 25}) EXPECT_EQ(run.con.Row(row), std::string(80, ' '));
  const Cell& text = run.con.At(9, 20);
  EXPECT_EQ(text.fg, 14);
  EXPECT_EQ(text.bg, 1);
  EXPECT_EQ(run.con.At(25, 80).bg, 1);  // cleared in the normal pair
  EXPECT_FALSE(run.con.Screen().CursorVisible());
  EXPECT_EQ(run.con.Screen().Row(), 20);
  // The prompt fills columns 30 to 52 (30 + 23 - 1), so the hidden cursor rests on its last cell.
  EXPECT_EQ(run.con.Screen().Col(), 52);
}

TEST(MainMenu, QuitsOnEitherCase) {
  for (const char* key : {"q", "Q"}) {
    test::Session run(key);
    EXPECT_TRUE(run.Run(StartUp)) << key;
    EXPECT_EQ(run.con.Row(3), std::string(80, ' '));  // cleared on the way out
  }
}

TEST(MainMenu, OtherKeysChangeNothing) {
  // Compared with a session that got no keys at all, so a change anywhere on the screen shows. 6
  // is ignored in silence, whereas 3, 4 and 5 bring the message tested below.
  test::Session run("xZ\r\x1b" + keys::kUp + keys::kShiftTab + "6");
  test::Session fresh;
  run.Run(StartUp);
  fresh.Run(StartUp);
  EXPECT_EQ(run.con.Screen().Dump(), fresh.con.Screen().Dump());
  EXPECT_TRUE(run.con.beeps.empty());
}

TEST(MainMenu, InvalidChoiceMessageSticks) {
  for (const char* key : {"3", "4", "5"}) {
    test::Session run(key);
    run.Run(StartUp);
    EXPECT_EQ(run.con.Text(20, 30, 31), kInvalid) << key;
  }
  // Still there after a visit to the worksheet and to the set-up menu.
  test::Session run(
      "3"
      "1Q\r"
      "2Q");
  run.Run(StartUp);
  EXPECT_EQ(run.con.Text(20, 30, 31), kInvalid);
}

TEST(MainMenu, WorksheetStartsEmptyEachTime) {
  test::Session run("1Q\r");
  // Choice 1 clears the sale's names and amounts before the worksheet is shown, but LegalOtherName
  // outlives it.
  run.app.ws.BuyerName = "LEFT OVER";
  run.app.ws.SalesPrice = 5;
  run.app.ws.LegalOtherName = "COURIER";
  run.Run(StartUp);
  EXPECT_EQ(run.app.ws.BuyerName, "");
  EXPECT_EQ(run.app.ws.SalesPrice, 0);
  EXPECT_EQ(run.app.ws.LegalOtherName, "COURIER");
}

TEST(MainMenu, StartUpSetsTheSettings) {
  test::Session run;
  App& app = run.app;
  float* titleValues[] = {
      &app.settings.TitleBuyerRate1, &app.settings.TitleBuyerRate2, &app.settings.TitleBuyerRate3,
      &app.settings.TitleBuyerRate4, &app.settings.TitleOwnerRate1, &app.settings.TitleOwnerRate2,
      &app.settings.TitleOwnerRate3, &app.settings.TitleOwnerRate4, &app.settings.TitleBinderFee};
  const float startValues[] = {3.0f, 2.5f, 2.5f, 1.5f, 4.0f, 3.0f, 2.0f, 1.5f, 25.0f};
  // 99 is none of the start values, so a rate that StartUp failed to set would be noticed.
  for (float* value : titleValues) *value = 99;
  app.settings.MonochromeSetting = 1;
  // The colours are worked out from MonochromeSetting, so both are put out of their start state
  // here and both have to come back.
  ApplyColourScheme(app.settings);
  app.settings.PrinterType = 2;
  run.Run(StartUp);
  EXPECT_EQ(app.settings.MonochromeSetting, 0);
  EXPECT_EQ(app.settings.PrinterType, 0);
  EXPECT_EQ(app.settings.colours, (ColourScheme{14, 1, 7, 4, 15, 1, 1, 7}));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(*titleValues[i], startValues[i]) << i;
}

TEST(MainMenu, ShadedRowsAreWhiteOnBlueInMonochromeToo) {
  test::Session run;
  run.app.settings.MonochromeSetting = 1;
  ApplyColourScheme(run.app.settings);
  // RunMainMenu and not StartUp, which would set MonochromeSetting back to 0 before anything is
  // drawn.
  run.Run(RunMainMenu);
  for (int row : {2, 5, 19, 21}) {
    EXPECT_EQ(run.con.At(row, 1), (Cell{0xB0, 15, 1})) << row;
    EXPECT_EQ(run.con.At(row, 80), (Cell{0xB0, 15, 1})) << row;
  }
  EXPECT_EQ(run.con.At(3, 28), (Cell{'M', 7, 0}));
  EXPECT_EQ(run.con.At(20, 31), (Cell{'Y', 7, 0}));
}

// The trap, driven through actions that fail on purpose.
int calls = 0;

// The first entry takes a key and throws F; a later one takes a key and ends normally. With the
// keys ab, a goes to the failing entry and b to the second, if the trap makes one.
template <class F>
void Fails(App& app) {
  ++calls;
  if (calls == 1) {
    app.con.WaitKey();
    throw F("test");
  }
  app.con.WaitKey();
}

// Reads a key the first time only, then fails at once on every entry.
template <class F>
void FailsWithoutReadingAKey(App& app) {
  ++calls;
  if (calls == 1) app.con.WaitKey();
  throw F("test");
}

// Throws a plain standard exception, neither FileNotFound nor RunTimeFailure, to show that the
// trap catches those as well.
void Overflows(App&) {
  ++calls;
  throw std::overflow_error("unexpected");
}

// expectedCalls tells the trap's decision: 2 when the action is entered again, 1 when it is given
// up. The two messages differ for a missing file, whose first text is replaced once the pause is
// over.
struct TrapCase {
  const char* name;
  bool inWorksheet;
  void (*action)(App&);
  int expectedCalls;
  const char* shownMessage;  // at the pause
  const char* finalMessage;  // after it
  int shownFg, shownBg;
};

// GoogleTest finds this through the namespace of TrapCase and names a failing case with it instead
// of dumping the struct's bytes.
void PrintTo(const TrapCase& c, std::ostream* os) {
  *os << c.name;
}

class Trap : public ::testing::TestWithParam<TrapCase> {};

TEST_P(Trap, ShowsItsMessageAndDecides) {
  const TrapCase& c = GetParam();
  calls = 0;
  test::Session run("ab");
  // Row 23 full of text: the messages cover all of their 37 cells, and no
  // prompt of the failed step stays beside them.
  run.app.scr().Locate(23, 1);
  run.app.scr().Print(std::string(80, 'X'));
  run.Run([&](App& app) { RunTrapped(app, c.inWorksheet, c.action); });
  EXPECT_EQ(calls, c.expectedCalls);
  ASSERT_EQ(run.con.beeps.size(), 1u);
  EXPECT_EQ(run.con.beeps[0], (BeepRecord{2500, 2}));
  ASSERT_EQ(run.con.pauses.size(), 1u);
  EXPECT_EQ(run.con.pauses[0], 2);
  const ScreenModel& shot = run.con.pauseShots[0];
  EXPECT_EQ(shot.Text(23, 25, 37), c.shownMessage);
  for (int col = 25; col < 25 + 37; ++col) {
    EXPECT_EQ(shot.At(23, col).fg, c.shownFg) << col;
    EXPECT_EQ(shot.At(23, col).bg, c.shownBg) << col;
  }
  // The message takes columns 25 to 61, leaving 24 cells before it and 19 after: 43 blanks where
  // the X's stood.
  EXPECT_EQ(shot.Text(23, 1, 24) + shot.Text(23, 62, 19), std::string(43, ' '));
  EXPECT_FALSE(shot.CursorVisible());
  EXPECT_EQ(run.con.Text(23, 25, 37), c.finalMessage);
}

// The three texts are padded to the same 37 cells, so that one written over another leaves none of
// its characters.
constexpr const char* kNotFound = "    File  Not  Found.                ";
constexpr const char* kFilename = "    Invalid Filename                 ";
constexpr const char* kTryAgain = "         Invalid Entry Try Again     ";

// These run under the suite name Failures/Trap, apart from the plain Trap tests below. A missing
// file is entered again from either place, another failure from the worksheet alone.
INSTANTIATE_TEST_SUITE_P(
    Failures, Trap,
    ::testing::Values(TrapCase{"WorksheetFileNotFoundReenters", true, Fails<FileNotFound>, 2,
                               kNotFound, kFilename, 7, 4},
                      TrapCase{"WorksheetOtherFailureReenters", true, Fails<RunTimeFailure>, 2,
                               kTryAgain, kTryAgain, 7, 4},
                      TrapCase{"SetupFileNotFoundReenters", false, Fails<FileNotFound>, 2,
                               kNotFound, kFilename, 7, 4},
                      TrapCase{"SetupOtherFailureAbandons", false, Fails<RunTimeFailure>, 1,
                               kTryAgain, kTryAgain, 7, 4},
                      TrapCase{"AnyExceptionIsAnOtherFailure", false, Overflows, 1, kTryAgain,
                               kTryAgain, 7, 4}),
    [](const auto& info) { return info.param.name; });

TEST(Trap, FailingAgainWhileDrawnIsAbandoned) {
  // Whatever the failure and the action: never a loop.
  const struct {
    bool inWorksheet;
    void (*action)(App&);
  } cases[] = {{true, FailsWithoutReadingAKey<RunTimeFailure>},
               {true, FailsWithoutReadingAKey<FileNotFound>},
               {false, FailsWithoutReadingAKey<FileNotFound>}};
  for (const auto& c : cases) {
    calls = 0;
    test::Session run("abc");
    // Run is true because the trap itself returns. The first entry takes a and fails, the second
    // fails before it reads a key, and the trap stops there with b and c still unread.
    EXPECT_TRUE(run.Run([&](App& app) { RunTrapped(app, c.inWorksheet, c.action); }));
    EXPECT_EQ(calls, 2);  // entered again once, then given up
    EXPECT_EQ(run.con.beeps.size(), 2u);
    EXPECT_EQ(run.con.KeysLeft(), 2u);
  }
}

template <bool kAnswer>
bool Answers(App& app) {
  app.con.WaitKey();
  return kAnswer;
}

// The return is reached on the second entry at the earliest, as Fails throws on the first. A yes
// therefore proves that the trap went in again.
template <class F>
bool FailsOnceThenAnswersYes(App& app) {
  Fails<F>(app);
  return true;
}

// The trap hands back what the action answered, and false for an action it
// gave up; an action that answers nothing counts as yes when it ends.
TEST(Trap, ReturnsWhatTheActionAnswered) {
  // Each case sets one of the two pointers, which picks the RunTrapped form for actions that
  // answer or for those that do not.
  const struct {
    const char* name;
    bool (*answering)(App&);
    void (*silent)(App&);
    bool expected;
  } cases[] = {
      {"yes", Answers<true>, nullptr, true},
      {"no", Answers<false>, nullptr, false},
      {"yes after a missing file", FailsOnceThenAnswersYes<FileNotFound>, nullptr, true},
      {"abandoned", FailsOnceThenAnswersYes<RunTimeFailure>, nullptr, false},
      {"silent, ended after a missing file", nullptr, Fails<FileNotFound>, true},
      {"silent, abandoned", nullptr, Fails<RunTimeFailure>, false},
  };
  for (const auto& c : cases) {
    calls = 0;
    test::Session run("ab");
    // Starts as the opposite of what is expected, so a run that never assigns it cannot pass.
    bool answer = !c.expected;
    EXPECT_TRUE(run.Run([&](App& app) {
      answer = c.answering ? RunTrapped(app, false, c.answering) : RunTrapped(app, false, c.silent);
    })) << c.name;
    EXPECT_EQ(answer, c.expected) << c.name;
  }
}

TEST(Trap, MonochromeMessagesUseTheWarningPair) {
  calls = 0;
  test::Session run("ab");
  run.app.settings.MonochromeSetting = 1;
  ApplyColourScheme(run.app.settings);
  run.Run([](App& app) { RunTrapped(app, true, Fails<RunTimeFailure>); });
  EXPECT_EQ(run.con.pauseShots[0].At(23, 25).fg, 0);
  EXPECT_EQ(run.con.pauseShots[0].At(23, 25).bg, 7);
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

// An amount too large for single precision, typed into the running
// worksheet: the worksheet comes back with what was entered before.
TEST(Trap, OverflowInTheWorksheetKeepsTheWorksheet) {
  // 45 nines come to about 1e45, beyond the 3.4e38 or so that a float can hold. The keys end with
  // that entry, so Run stops while the worksheet, back on the screen, waits for the next one.
  test::Session run(
      "1"
      "1\rJONES\r"
      "5\r" +
      std::string(45, '9') + "\r");
  EXPECT_FALSE(run.Run(StartUp));
  ASSERT_EQ(run.con.pauseShots.size(), 2u);  // the first-pass hint, then the trap only
  EXPECT_EQ(run.con.pauseShots[1].Text(23, 25, 37), "         Invalid Entry Try Again     ");
  EXPECT_EQ(run.con.beeps[1], (BeepRecord{2500, 2}));
  // The name survives because the trap enters the worksheet again directly. Going through menu
  // choice 1 would have emptied it.
  EXPECT_EQ(run.app.ws.BuyerName, "JONES");
  EXPECT_EQ(run.con.Text(1, 29, 26), "SALES / PURCHASE WORKSHEET");
  EXPECT_EQ(run.con.Text(2, 10, 5), "JONES");
}

}  // namespace
}  // namespace mv

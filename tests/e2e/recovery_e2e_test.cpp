// The real program losing its terminal or killed with a worksheet typed in,
// started again by the same user; settings kept from one run to the next.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/pane.h"

using namespace mv::e2e;

namespace {

// Drives the program in tmux panes that share one Home, so that what one run leaves on disk is
// what the next run finds. The stop tests end a run in the middle of an entry, count the recovery
// files, then start a second pane and answer its offer. The settings tests read or plant the
// settings file around a run. Keys are sent only after a wait has shown the screen that takes
// them, and a pane must have ended before its files are checked.
class RecoveryE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  static void ExpectMainMenu(const Pane& pane) {
    ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
  }
  // The recovery files in the state folder.
  static int RecoveryFiles(const Home& home) {
    int n = 0;
    // With the error code, a state folder that does not exist counts as 0 files instead of
    // throwing.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(home.State(), ec))
      n += e.path().extension() == ".net";
    return n;
  }
  // Quits from the worksheet, letting its changes go, and ends the program.
  static void QuitLettingGo(const Pane& pane) {
    pane.Keys("Q Enter");
    ASSERT_TRUE(pane.WaitForText("Save them first? (Y/N, ESC cancels)")) << pane.Text();
    pane.Keys("n");
    // The q must reach the main menu, not the worksheet, so the menu has to be back first.
    ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
    pane.Keys("q");
    ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
  }
};

const std::string kOffer = "Recover it? Y recovers it, N deletes it, L keeps it for later";

bool Gone(pid_t pid) {
  // Signal 0 delivers nothing; kill only reports whether the process can still be found.
  return kill(pid, 0) != 0;
}

struct StopCase {
  const char* name;
  int signal;  // 0: the pane is closed (the terminal hangs up)
  // Whether the test answers Y or N; the offer is expected either way.
  bool recover;
};

class StoppedMidPrompt : public RecoveryE2e, public ::testing::WithParamInterface<StopCase> {};

// A buyer and a price typed, the down payment half typed when the program
// is stopped: the next start offers the worksheet as its last completed step
// left it.
TEST_P(StoppedMidPrompt, NextStartOffersTheWorksheet) {
  const StopCase& c = GetParam();
  const Home home;
  {
    auto pane = std::make_unique<Pane>(80, 25, "xterm-256color", "", &home);
    ExpectMainMenu(*pane);
    pane->Keys("1 1 Enter");
    pane->Literal("SMITH");
    pane->Keys("Enter 5 Enter");
    pane->Literal("150000");
    pane->Keys("Enter");
    ASSERT_TRUE(pane->WaitForText("SALES PRICE:    150000.00")) << pane->Text();
    pane->Keys("6 Enter");
    pane->Literal("12");
    ASSERT_TRUE(pane->WaitForText("12")) << pane->Text();
    const pid_t pid = pane->ProgramPid();
    ASSERT_GT(pid, 0);
    if (c.signal != 0) {
      ASSERT_EQ(kill(pid, c.signal), 0);
    } else {
      pane.reset();
    }
    ASSERT_TRUE(Pane::WaitUntil([&] { return Gone(pid); }));
  }
  EXPECT_EQ(RecoveryFiles(home), 1);

  Pane pane(80, 25, "xterm-256color", "", &home);
  ASSERT_TRUE(pane.WaitForText(kOffer)) << pane.Text();
  EXPECT_NE(pane.Lines().at(21).find("An unsaved worksheet (SMITH, 150000.00, "), std::string::npos)
      << pane.Text();
  if (!c.recover) {
    pane.Keys("n");
    ASSERT_TRUE(pane.WaitForText("Delete it for good? (Y/N)")) << pane.Text();
    pane.Keys("y");
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text().find("Delete it") == std::string::npos; }));
    ExpectMainMenu(pane);
    EXPECT_EQ(RecoveryFiles(home), 0);
    pane.Keys("q");
    ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
    return;
  }
  pane.Keys("y");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  const std::vector<std::string> lines = pane.Lines();
  EXPECT_NE(lines.at(1).find("BUYER  SMITH"), std::string::npos) << pane.Text();
  EXPECT_NE(lines.at(3).find("SALES PRICE:    150000.00 6►DOWN PAYMENT       0.00"),
            std::string::npos)
      << "the half-typed down payment is not kept\n"
      << pane.Text();
  QuitLettingGo(pane);
  EXPECT_EQ(RecoveryFiles(home), 0) << "ended normally with nothing unsaved";
}

// SIGKILL cannot be caught, so that case passes only if the recovery file was written before the
// stop. SIGTERM takes the branch that declines the offer.
INSTANTIATE_TEST_SUITE_P(Stops, StoppedMidPrompt,
                         ::testing::Values(StopCase{"Kill", SIGKILL, true},
                                           StopCase{"PaneClosed", 0, true},
                                           StopCase{"Terminate", SIGTERM, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A worksheet left behind by a killed program: buyer SMITH, sale price
// 150000.
void LeaveWorksheet(const Home& home) {
  Pane pane(80, 25, "xterm-256color", "", &home);
  ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
  pane.Keys("1 1 Enter");
  pane.Literal("SMITH");
  pane.Keys("Enter 5 Enter");
  pane.Literal("150000");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("SALES PRICE:    150000.00")) << pane.Text();
  const pid_t pid = pane.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  ASSERT_TRUE(Pane::WaitUntil([&] { return Gone(pid); }));
}

// The usual "1 N ENTER" typed before the offer showed answers nothing, L
// keeps the file, and the next start offers it again; there N asks once more
// before the file goes.
TEST_F(RecoveryE2e, OfferAnswersOnlyKeysPressedAfterIt) {
  const Home home;
  ASSERT_NO_FATAL_FAILURE(LeaveWorksheet(home));
  ASSERT_EQ(RecoveryFiles(home), 1);
  {
    // The keys reach the terminal while the program has not started yet.
    Pane pane(80, 25, "xterm-256color", "", &home, Pane::kHeldUntilGo);
    pane.Keys("1 N Enter");
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Unread() > 0; }));
    pane.Go();
    ASSERT_TRUE(pane.WaitForText(kOffer)) << pane.Text();
    ASSERT_TRUE(pane.Settle());
    EXPECT_NE(pane.Text().find(kOffer), std::string::npos) << "still asking\n" << pane.Text();
    EXPECT_EQ(RecoveryFiles(home), 1);
    pane.Keys("l");
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Text().find("Recover it?") == std::string::npos; }))
        << pane.Text();
    ExpectMainMenu(pane);
    pane.Keys("q");
    ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
  }
  EXPECT_EQ(RecoveryFiles(home), 1) << "kept for later";

  Pane pane(80, 25, "xterm-256color", "", &home);
  ASSERT_TRUE(pane.WaitForText(kOffer)) << pane.Text();
  EXPECT_NE(pane.Text().find("An unsaved worksheet (SMITH, 150000.00, "), std::string::npos);
  pane.Keys("n");
  ASSERT_TRUE(pane.WaitForText("Delete it for good? (Y/N)")) << pane.Text();
  EXPECT_EQ(RecoveryFiles(home), 1);
  pane.Keys("y");
  ASSERT_TRUE(pane.WaitFor([&] { return pane.Text().find("Delete it") == std::string::npos; }));
  ExpectMainMenu(pane);
  EXPECT_EQ(RecoveryFiles(home), 0);
}

// With unsaved changes, "N ENTER NELSON ENTER" typed in one go: the N of
// NELSON does not answer "Save them first?", which waits for a key pressed
// after it showed.
TEST_F(RecoveryE2e, UnsavedQuestionIgnoresKeysTypedBeforeIt) {
  Pane pane(80, 25);
  ExpectMainMenu(pane);
  pane.Keys("1 2 Enter");
  pane.Literal("JONES");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("JONES")) << pane.Text();
  pane.Literal("N\rNELSON\r");
  ASSERT_TRUE(pane.WaitForText("Save them first? (Y/N, ESC cancels)")) << pane.Text();
  ASSERT_TRUE(pane.Settle());
  EXPECT_NE(pane.Text().find("Save them first?"), std::string::npos) << "still asking\n"
                                                                     << pane.Text();
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  EXPECT_NE(pane.Text().find("JONES"), std::string::npos) << pane.Text();
  EXPECT_EQ(pane.Text().find("ELSON"), std::string::npos) << pane.Text();
}

// Killed on the legal screen (item 11) after two answers: the next start
// recovers both.
TEST_F(RecoveryE2e, KillOnACostScreenKeepsItsAnswers) {
  const Home home;
  {
    Pane pane(80, 25, "xterm-256color", "", &home);
    ExpectMainMenu(pane);
    pane.Keys("1 1 1 Enter");
    ASSERT_TRUE(pane.WaitForText("LEGAL & PREPERATION")) << pane.Text();
    pane.Literal("150");
    pane.Keys("Enter");
    pane.Literal("75");
    pane.Keys("Enter");
    // Drawn at the next key wait, after the answer went to the file.
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Lines().at(7).find("75.00") != std::string::npos; }))
        << pane.Text();
    const pid_t pid = pane.ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    ASSERT_TRUE(Pane::WaitUntil([&] { return Gone(pid); }));
  }
  Pane pane(80, 25, "xterm-256color", "", &home);
  ASSERT_TRUE(pane.WaitForText(kOffer)) << pane.Text();
  pane.Keys("y");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  pane.Keys("1 1 Enter");
  ASSERT_TRUE(pane.WaitForText("LEGAL & PREPERATION")) << pane.Text();
  // The first cell is open for its edit: the subtotals show both answers.
  const std::string row = pane.Lines().at(16);
  EXPECT_NE(row.find("SUBTOTAL                 150.00         75.00"), std::string::npos)
      << pane.Text();
}

// Stops the program with sig and waits until it has gone.
void StopProgram(const Pane& pane, int sig) {
  const pid_t pid = pane.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, sig), 0);
  ASSERT_TRUE(Pane::WaitUntil([&] { return Gone(pid); }));
}

// Item 8 asks the rate and the term as one step: a stop at the term
// prompt keeps the rate typed before it.
TEST_F(RecoveryE2e, StopAtTheTermPromptKeepsTheRate) {
  const Home home;
  {
    Pane pane(80, 25, "xterm-256color", "", &home);
    ExpectMainMenu(pane);
    pane.Keys("1 8 Enter");
    pane.Literal("7.5");
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitForText("Enter Term of Loan")) << pane.Text();
    StopProgram(pane, SIGTERM);
  }
  Pane pane(80, 25, "xterm-256color", "", &home);
  ASSERT_TRUE(pane.WaitForText(kOffer)) << pane.Text();
  pane.Keys("y");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  EXPECT_TRUE(pane.WaitForText("RATE %  7.50")) << pane.Text();
}

// A stop at the main menu with the worksheet saved leaves nothing to offer.
TEST_F(RecoveryE2e, StopAfterASaveOffersNothing) {
  const Home home;
  {
    // Saved in the home folder, not in the tests' own.
    Pane pane(80, 25, "xterm-256color", "", &home, "cd " + Quote(home.path));
    ExpectMainMenu(pane);
    pane.Keys("1 1 Enter");
    pane.Literal("SMITH");
    pane.Keys("Enter F Enter S Enter");
    ASSERT_TRUE(pane.WaitForText("Enter File Name")) << pane.Text();
    pane.Literal("SMITH");
    pane.Keys("Enter");
    ASSERT_TRUE(Pane::WaitUntil([&] { return std::filesystem::exists(home.path + "/SMITH.net"); }));
    ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
    pane.Keys("Q Enter");
    ExpectMainMenu(pane);
    StopProgram(pane, SIGTERM);
  }
  EXPECT_EQ(RecoveryFiles(home), 0);
  Pane pane(80, 25, "xterm-256color", "", &home);
  ExpectMainMenu(pane);
  EXPECT_EQ(pane.Text().find("Recover it?"), std::string::npos) << pane.Text();
}

// Q and N let the worksheet go: a kill after it leaves nothing to offer.
TEST_F(RecoveryE2e, KillAfterLettingGoLeavesNoRecoveryFile) {
  const Home home;
  Pane pane(80, 25, "xterm-256color", "", &home);
  ExpectMainMenu(pane);
  pane.Keys("1 1 Enter");
  pane.Literal("SMITH");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("BUYER  SMITH")) << pane.Text();
  ASSERT_TRUE(Pane::WaitUntil([&] { return RecoveryFiles(home) == 1; }));
  pane.Keys("Q Enter");
  ASSERT_TRUE(pane.WaitForText("Save them first? (Y/N, ESC cancels)")) << pane.Text();
  pane.Keys("n");
  ExpectMainMenu(pane);
  StopProgram(pane, SIGKILL);
  EXPECT_EQ(RecoveryFiles(home), 0);
}

TEST_F(RecoveryE2e, SettingsKeptFromOneRunToTheNext) {
  const Home home;
  {
    Pane pane(80, 25, "xterm-256color", "", &home);
    ExpectMainMenu(pane);
    pane.Keys("2 1");
    ASSERT_TRUE(pane.WaitForText("TITLE INSURANCE")) << pane.Text();
    // Right moves from the buyer's rate to the owner's, so 3.25 lands in the second column and
    // 3.00 stays in the first.
    pane.Keys("Right Enter");
    pane.Literal("3.25");
    pane.Keys("Enter Escape");
    ASSERT_TRUE(pane.WaitForText("SET UP SYSTEM DATA FILES")) << pane.Text();
    pane.Keys("4");
    ASSERT_TRUE(pane.WaitForText("LASERJET")) << pane.Text();
    // 2 and Enter set the printer type; the 3 is already the set-up menu's choice for the next
    // screen.
    pane.Keys("2 Enter 3");
    ASSERT_TRUE(pane.WaitForText("MONOCHROME")) << pane.Text();
    pane.Keys("1 Enter q q");
    ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
  }
  std::ifstream in(home.Config() + "/settings");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The newline in each pattern pins the whole value: "printer_type = 2" alone would also match
  // 20.
  for (const char* line : {"title_owner_rate_1 = 3.25\n", "printer_type = 2\n", "monochrome = 1\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;

  Pane pane(80, 25, "xterm-256color", "", &home);
  ExpectMainMenu(pane);
  const std::vector<PaneRow> rows = pane.Styled();
  // Counted from 0, this is row 3, column 28, the first letter of the title.
  EXPECT_EQ(rows.at(2).at(27).fg, 7) << "monochrome: grey, not yellow";
  pane.Keys("2 1");
  ASSERT_TRUE(pane.WaitForText("TITLE INSURANCE")) << pane.Text();
  EXPECT_TRUE(Shows(pane, 9, 57, U"$  3.00      3.25"));
}

TEST_F(RecoveryE2e, DamagedSettingsLineIsReportedOnce) {
  const Home home;
  std::filesystem::create_directories(home.Config());
  std::ofstream(home.Config() + "/settings")
      << "# mine\ntitle_buyer_rate_1 = 3.5\n\ntitle_owner_rate_1 = lots\n";
  Pane pane(80, 25, "xterm-256color", "", &home);
  ExpectMainMenu(pane);
  EXPECT_TRUE(Shows(pane, 24, 1, U"settings line 4: not a number; the start value is used"));
  pane.Keys("2 1");
  ASSERT_TRUE(pane.WaitForText("TITLE INSURANCE")) << pane.Text();
  // The good line above the damaged one still applies, giving 3.50; the owner's rate falls back to
  // its start value, 4.00.
  EXPECT_TRUE(Shows(pane, 9, 57, U"$  3.50      4.00"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitForText("SET UP SYSTEM DATA FILES")) << pane.Text();
  pane.Keys("q");
  ExpectMainMenu(pane);
  // Blanks where the message began show that coming back to the menu does not repeat it.
  EXPECT_TRUE(Shows(pane, 24, 1, U"        ")) << "once";
}

// A state folder that cannot be made or written: one note, and the program
// works as ever.
TEST_F(RecoveryE2e, StateFolderThatCannotBeWritten) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only folder" : "a file in its place");
    if (readOnly && geteuid() == 0) continue;  // root writes anyway
    const Home home;
    if (readOnly) {
      std::filesystem::create_directories(home.State());
      // Mode 0500 lets the owner list and enter the folder but create nothing in it.
      chmod(home.State().c_str(), 0500);
    } else {
      // A plain file under this name keeps a folder from being made there.
      std::ofstream(home.path + "/state") << "not a folder";
    }
    Pane pane(80, 25, "xterm-256color", "", &home);
    ExpectMainMenu(pane);
    ASSERT_TRUE(pane.WaitForText("Autosave is off: ")) << pane.Text();
    EXPECT_NE(pane.Lines().at(23).find("Autosave is off: "), std::string::npos);
    pane.Keys("1 5 Enter");
    pane.Literal("1000");
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitForText("SALES PRICE:      1000.00")) << pane.Text();
    // The question about unsaved changes is still asked with autosave off.
    QuitLettingGo(pane);
  }
}

}  // namespace

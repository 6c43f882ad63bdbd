// The question before unsaved work is dropped, autosave after each step and
// the recovery offered at the next start, on the test console.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "files/files_session.h"
#include "storage/user_files.h"
#include "support/sample_sales.h"

namespace mv {
namespace {

using test::FilesSession;

const std::string kQuestion1 = "The worksheet has changes that are not saved.";
const std::string kQuestion2 = "Save them first? (Y/N, ESC cancels)";
const std::string kTyped = "2\rJONES\r";  // the seller's name: a change
const std::string kOffer = "Recover it? Y recovers it, N deletes it, L keeps it for later";

std::string B(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// A session whose recovery and settings folders lie in its own directory.
struct HomeSession : FilesSession {
  explicit HomeSession(const std::string& keys = {}) : FilesSession(keys) {
    app.files = files.get();
  }
  UserFolders Folders() const { return {dir / "config", dir / "state", {}}; }
  // A worksheet a killed program left behind.
  void LeaveBehind(const Worksheet& ws, const std::string& sheetFile) const {
    UserFiles gone(Folders());
    gone.StartAutosave();
    ASSERT_TRUE(gone.WriteRecovery(ws, sheetFile));
    leftBehind = gone.RecoveryName();
  }
  mutable std::string leftBehind;  // the name of the file LeaveBehind wrote
  std::set<std::string> StateFiles() const { return dir.Names("state"); }
  std::unique_ptr<UserFiles> files = std::make_unique<UserFiles>(Folders());
};

// The whole row in the status pair (blue on white).
bool InStatusPair(const TestConsole& con, int row) {
  for (int col = 1; col <= 80; ++col)
    if (con.At(row, col).fg != 1 || con.At(row, col).bg != 7) return false;
  return true;
}

struct QuestionCase {
  const char* name;
  std::string before;  // keys up to the question (or to the choice's effect)
  bool asks;
  std::string answer;
  bool leaves;            // RunWorksheet returned
  const char* savedFile;  // a file the answer saved, or nullptr
};

TEST(UnsavedQuestion, AskedOnlyWhenTheWorksheetHoldsChanges) {
  const QuestionCase cases[] = {
      {"Q with nothing typed", "Q\r", false, "", true, nullptr},
      {"Q after a save", kTyped + "F\rS\rkept\r", false, "Q\r", true, "kept.net"},
      {"Q after an entry left unchanged", "5\r\r", false, "Q\r", true, nullptr},
      {"Q, ESC stays", kTyped + "Q\r", true, "\x1b", false, nullptr},
      {"Q, N goes", kTyped + "Q\r", true, "n", true, nullptr},
      {"Q, Y asks the name", kTyped + "Q\r", true, "Yjones\r", true, "jones.net"},
      {"Q, Y then quit at the name stays", kTyped + "Q\r", true, "Yq\r", false, nullptr},
      {"Q, Y saves to the file it came from", kTyped + "F\rS\rkept\r2\rSMITH\rQ\r", true, "Y", true,
       "kept.net"},
      {"N, ESC keeps the worksheet", kTyped + "N\r", true, "\x1b", false, nullptr},
      {"F then O, ESC keeps the worksheet", kTyped + "F\rO\r", true, "\x1b", false, nullptr},
      {"other keys wait for an answer", kTyped + "Q\r", true, "x\rN", true, nullptr},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      FilesSession s(c.before);
      s.Run(RunWorksheet);
      EXPECT_EQ(s.con.Text(23, 18, 45) == kQuestion1, c.asks) << s.con.Row(23);
      if (c.asks) {
        EXPECT_EQ(s.con.Text(24, 23, 35), kQuestion2);
        for (int row : {23, 24}) EXPECT_TRUE(InStatusPair(s.con, row));
      }
    }
    FilesSession s(c.before + c.answer);
    EXPECT_EQ(s.Run(RunWorksheet), c.leaves);
    EXPECT_EQ(s.app.ws.SellerName == "JONES" || s.app.ws.SellerName == "SMITH",
              !c.before.empty() && c.before[0] == '2');
    if (c.savedFile) {
      ASSERT_TRUE(s.dir.Names().count(c.savedFile)) << c.savedFile;
      EXPECT_EQ(s.dir.Read(c.savedFile), WriteNetSheet(s.app.ws));
    }
    if (!c.leaves) {
      // The question has gone; the worksheet waits with its row 24 keys.
      EXPECT_EQ(s.con.Row(24).substr(3, 3), "\x11V\x10") << s.con.Row(24);
    }
  }
}

// N ENTER NELSON ENTER typed fast with unsaved changes: the question drops
// what was typed before it showed, so the N of NELSON does not answer it.
TEST(UnsavedQuestion, KeysTypedBeforeItShowsDoNotAnswerIt) {
  for (const std::string answer : {"\x1b", "n", "y"}) {
    SCOPED_TRACE(answer);
    FilesSession s(answer + "kept\r");
    s.con.TypeAhead(kTyped + "N\rNELSON\r");
    s.Run(RunWorksheet);
    ASSERT_EQ(s.con.dropShots.size(), 1u);
    EXPECT_EQ(s.con.dropShots[0].Text(24, 23, 35), kQuestion2);
    EXPECT_EQ(s.con.TypedAhead(), 0u);
    EXPECT_NE(s.app.ws.BuyerName, "ELSON");
    // ESC stays with the changes; N lets them go into the new worksheet's
    // walk, where the next keys are its buyer; Y asks a name, saves, and
    // the walk waits for its buyer.
    EXPECT_EQ(s.app.ws.SellerName, answer == "\x1b" ? "JONES" : "");
    EXPECT_EQ(s.app.ws.BuyerName, answer == "n" ? "kept" : "");
    EXPECT_EQ(s.dir.Names().count("kept.net"), answer == "y" ? 1u : 0u);
    if (answer == "y") {
      EXPECT_NE(s.dir.Read("kept.net").find("JONES"), std::string::npos);
    }
  }
}

// The recovery file follows each completed step, also each prompt of the
// new-worksheet walk, and goes once the work is saved.
TEST(Autosave, EachCompletedStepAndTheWalk) {
  HomeSession s;
  s.files->StartAutosave();
  const std::string recovery = "state/" + s.files->RecoveryName();
  auto kept = [&] {
    Recoverable r;
    EXPECT_TRUE(ReadRecoveryText(s.dir.Read(recovery), r));
    return r;
  };
  s.con.Type("Q\r");
  EXPECT_TRUE(s.Run(RunWorksheet));
  EXPECT_EQ(s.StateFiles().count(s.files->RecoveryName()), 0u);

  s.con.Type("5\r150000\r6\r");
  EXPECT_FALSE(s.Run(RunWorksheet));  // the script ends in the next prompt
  EXPECT_EQ(kept().ws.SalesPrice, 150000.0f);
  EXPECT_EQ(kept().ws.DownPayment, 0.0f);
  EXPECT_EQ(kept().ws.LoanAmount, 150000.0f);

  s.con.Type("\rN\rNSMITH\rJONES\r");
  EXPECT_FALSE(s.Run(RunWorksheet));
  EXPECT_EQ(kept().ws.BuyerName, "SMITH");
  EXPECT_EQ(kept().ws.SellerName, "JONES");
  EXPECT_EQ(kept().ws.SalesPrice, 0.0f);

  s.app.ws = test::ConventionalSale();
  s.con.Type("F\rS\rsale\r");
  EXPECT_FALSE(s.Run(RunWorksheet));
  EXPECT_EQ(s.StateFiles().count(s.files->RecoveryName()), 0u);
}

// Each answer of a cost screen, of the FHA screen and of the amortization
// worksheet is in the recovery file before the next key is read.
TEST(Autosave, EachAnswerOfTheScreensOverTheWorksheet) {
  const struct {
    const char* name;
    std::string keys;  // at the worksheet's choice; the script ends in the screen
    std::function<void(const Worksheet& kept, const Worksheet& now)> check;
  } cases[] = {
      {"legal screen", "11\r150\r75\r2",
       [](const Worksheet& kept, const Worksheet&) {
         EXPECT_EQ(kept.SellerTaxService, 150.0f);
         EXPECT_EQ(kept.BuyerTaxService, 75.0f);
       }},
      {"FHA screen", "4\r2\r\r5\r100000\r\t\r98000\r",
       [](const Worksheet& kept, const Worksheet&) {
         EXPECT_EQ(kept.FhaAppraisedValue, 98000.0f);
       }},
      {"amortization worksheet", "5\r100000\r8\r10\r30\rA\r3500\r",
       [](const Worksheet& kept, const Worksheet& now) {
         EXPECT_NE(now.LoanAmount, 100000.0f);
         EXPECT_EQ(kept.LoanAmount, now.LoanAmount);
         EXPECT_EQ(kept.PrincipalInterest, 500.0f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HomeSession s(c.keys);
    s.files->StartAutosave();
    EXPECT_FALSE(s.Run(RunWorksheet));
    Recoverable r;
    ASSERT_TRUE(ReadRecoveryText(s.dir.Read("state/" + s.files->RecoveryName()), r));
    c.check(r.ws, s.app.ws);
  }
}

// A failure can leave a changed worksheet behind on the main menu; 1 asks
// before it clears it.
TEST(UnsavedQuestion, MainMenuAsksBeforeClearingWhatAFailureLeft) {
  for (const char* answer : {"", "\x1bQ", "n"}) {
    SCOPED_TRACE(answer);
    HomeSession s(std::string("1") + answer);
    s.app.ws = test::ConventionalSale();
    s.app.mark.pending = false;  // the last pass kept an empty worksheet
    const bool ended = s.Run(RunMainMenu);
    if (*answer == '\0') {
      EXPECT_EQ(s.con.Text(24, 23, 35), kQuestion2);  // waiting for the answer
      continue;
    }
    const bool cancel = *answer == '\x1b';
    EXPECT_EQ(ended, cancel);  // N goes on into the cleared worksheet
    EXPECT_EQ(s.app.ws.SalesPrice, cancel ? 100000.0f : 0.0f);
  }
}

TEST(Recovery, OfferedAtStart) {
  Worksheet ws = test::ConventionalSale();
  ws.BuyerName = "SMITH";
  {
    HomeSession s;
    s.LeaveBehind(ws, "smith");
    s.Run(StartUp);
    EXPECT_EQ(s.con.Row(21), std::string(80, '\xB0'));  // the main menu under it
    EXPECT_NE(s.con.Row(22).find("An unsaved worksheet (smith.net, SMITH, 100000.00, "),
              std::string::npos)
        << s.con.Row(22);
    EXPECT_NE(s.con.Row(22).find(") was found."), std::string::npos);
    EXPECT_EQ(s.con.Row(23), B(9) + kOffer + B(10));
    for (int row : {22, 23}) EXPECT_TRUE(InStatusPair(s.con, row));
  }
  {
    // Y: the worksheet with it, unsaved, and the file it came from kept.
    HomeSession s("Y");
    s.LeaveBehind(ws, "smith");
    s.Run(StartUp);
    EXPECT_EQ(s.con.Text(1, 29, 26), "SALES / PURCHASE WORKSHEET");
    EXPECT_EQ(s.app.ws.BuyerName, "SMITH");
    EXPECT_EQ(s.app.ws.SalesPrice, 100000.0f);
    EXPECT_EQ(s.app.mark.file, "smith");
    EXPECT_TRUE(Unsaved(s.app));
    // Now this program's own file, under its lock, and no other.
    EXPECT_EQ(s.files->RecoveryName(), s.leftBehind);
    EXPECT_EQ(
        s.StateFiles(),
        (std::set<std::string>{
            s.files->RecoveryName(),
            s.files->RecoveryName().substr(0, s.files->RecoveryName().size() - 4) + ".lock"}));
  }
  {
    // Y, then Q and Y to save first: a recovered worksheet may come from
    // another folder, so its name is asked, and a file of that name here
    // is not replaced unasked.
    HomeSession s(
        "Y"
        "Q\r"
        "y");
    s.dir.Write("smith.net", "another client's worksheet");
    s.LeaveBehind(ws, "smith");
    EXPECT_FALSE(s.Run(StartUp));  // the script ends at the name prompt
    EXPECT_NE(s.con.Row(23).find("Enter File Name"), std::string::npos) << s.con.Row(23);
    EXPECT_EQ(s.dir.Read("smith.net"), "another client's worksheet");
  }
  {
    // N, then Y to "Delete it for good?": the file goes, and the main menu
    // works as ever.
    HomeSession s("nyQ");
    s.LeaveBehind(ws, "smith");
    EXPECT_TRUE(s.Run(StartUp));
    EXPECT_EQ(s.con.dropShots.size(), 2u);
    EXPECT_EQ(s.con.dropShots.at(1).Text(23), B(27) + "Delete it for good? (Y/N)" + B(28));
    EXPECT_TRUE(s.StateFiles().empty());
  }
}

// Only a key pressed after a question showed answers it; L and ESC keep the
// file for the next start, and N asks once more before the file goes.
TEST(Recovery, AnswersAndKeysTypedAhead) {
  const struct {
    const char* name;
    std::string typedAhead, keys;
    bool recovered;
    std::size_t questions;  // how many times a question dropped typed-ahead keys
  } cases[] = {
      {"1 N ENTER typed ahead: still asking", "1N\r", "", false, 1},
      {"1 N ENTER typed ahead, then L", "1N\r", "LQ", false, 1},
      {"Y typed ahead, then ESC", "Y", "\x1bQ", false, 1},
      {"L keeps it", "", "lQ", false, 1},
      {"ESC keeps it", "", "\x1bQ", false, 1},
      {"N then N asks again, then L", "", "nnLQ", false, 3},
      {"N then ESC asks again, then Y", "", "n\x1bY", true, 3},
      {"other keys wait", "", "x1\rYQ", true, 1},
  };
  Worksheet ws = test::ConventionalSale();
  ws.BuyerName = "SMITH";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HomeSession s(c.keys);
    s.LeaveBehind(ws, "smith");
    s.con.TypeAhead(c.typedAhead);
    s.Run(StartUp);
    EXPECT_EQ(s.con.dropShots.size(), c.questions);
    EXPECT_EQ(s.app.ws.BuyerName == "SMITH", c.recovered);
    // Kept for the next start, or taken over by this program.
    EXPECT_EQ(s.StateFiles().count(s.leftBehind), 1u);
    EXPECT_EQ(s.files->RecoveryName() == s.leftBehind, c.recovered);
  }
}

TEST(Recovery, LaterOffersItAgainAtTheNextStart) {
  Worksheet ws = test::ConventionalSale();
  ws.BuyerName = "SMITH";
  HomeSession s("LQ");
  s.LeaveBehind(ws, "smith");
  EXPECT_TRUE(s.Run(StartUp));
  EXPECT_EQ(s.app.ws.BuyerName, "");
  // The next start, by a program of its own.
  s.files = std::make_unique<UserFiles>(s.Folders());
  s.app.files = s.files.get();
  s.con.Type("Y");
  s.Run(StartUp);
  EXPECT_EQ(s.app.ws.BuyerName, "SMITH");
  EXPECT_TRUE(Unsaved(s.app));
}

}  // namespace
}  // namespace mv

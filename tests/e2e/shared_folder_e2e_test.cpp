// Two programs in one folder, as two agents at two desks: a save that would
// replace the other's work asks first, an open of a file the other has open
// says who has it, and a killed program's lock is taken over.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>

#include "files/temp_dir.h"
#include "storage/net_format.h"
#include "storage/sheet_lock.h"
#include "support/pane.h"

namespace mv {
namespace {

using e2e::Pane;

class SharedFolderE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    back_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path);
    Worksheet ws;
    ws.SellerName = "SMITH";
    ws.SalesPrice = 100000;
    dir_.Write("DEAL.net", WriteNetSheet(ws));
  }
  void TearDown() override {
    if (!back_.empty()) std::filesystem::current_path(back_);
  }

  // A program of its own (its own home) on the worksheet, in this folder.
  static std::unique_ptr<Pane> Start() {
    auto pane = std::make_unique<Pane>(80, 25);
    EXPECT_TRUE(pane->WaitForAt(21, 1, e2e::kShadeRow)) << pane->Text();
    pane->Keys("1");
    // A key cuts the first pass's hint short.
    if (pane->WaitForText("FILL OUT ALL THE ENTRY BLANKS")) pane->Keys("Enter");
    EXPECT_TRUE(pane->WaitForText("Enter Choice and Press ENTER")) << pane->Text();
    return pane;
  }
  // F O DEAL: up to the file's being read, or the question before it.
  static void Open(const Pane& pane) {
    pane.Keys("F Enter O Enter");
    ASSERT_TRUE(pane.WaitForText("Enter File Name")) << pane.Text();
    pane.Literal("DEAL");
    pane.Keys("Enter");
  }
  // The worksheet with that seller; a key cuts the message short (the
  // worksheet takes an empty choice).
  static void Opened(const Pane& pane, const std::u32string& seller) {
    if (pane.WaitFor([&] { return pane.Text().find("RETRIEVING FILE") != std::string::npos; }))
      pane.Keys("Enter");
    OnWorksheet(pane, seller);
  }
  static void OnWorksheet(const Pane& pane, const std::u32string& seller) {
    ASSERT_TRUE(pane.WaitFor([&] {
      return pane.Text().find("Enter Choice") != std::string::npos &&
             e2e::Shows(pane, 2, 49, seller);
    })) << pane.Text();
  }
  // F S DEAL, ENTER at "File Exists": up to the save, or the question.
  static void Save(const Pane& pane) {
    pane.Keys("F Enter S Enter");
    ASSERT_TRUE(pane.WaitForText("Enter File Name")) << pane.Text();
    pane.Literal("DEAL");
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitForText("File Exists")) << pane.Text();
    pane.Keys("Enter");
  }
  static void Saved(const Pane& pane) {
    ASSERT_TRUE(pane.WaitForText("Saved DEAL.net")) << pane.Text();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitFor([&] {
      return pane.Text().find("Saved DEAL.net") == std::string::npos;
    })) << pane.Text();
  }
  static void Quit(const Pane& pane) {
    pane.Keys("Q Enter");
    ASSERT_TRUE(pane.WaitForAt(21, 1, e2e::kShadeRow)) << pane.Text();
    pane.Keys("q");
    ASSERT_TRUE(pane.WaitForText(e2e::kExitMarker + "0")) << pane.Text();
  }
  std::string Disk() const { return dir_.Read("DEAL.net"); }
  std::optional<LockHolder> Lock() const { return ReadLockText(dir_.Read(".DEAL.net.lock")); }
  long LockPid() const { return Lock() ? Lock()->pid : -1; }

  test::TempDir dir_;
  std::filesystem::path back_;
};

const std::string kChanged = "DEAL.net was changed by another program at ";
const std::string kReplace = "Replace it with this worksheet? (Y/N, ESC cancels)";

// Both open DEAL.net; one changes the price and saves, the other changes
// the seller and saves: the second save asks, N keeps the first agent's
// price, Y replaces it, and a further save asks nothing new.
TEST_F(SharedFolderE2e, TheSecondSaveAsks) {
  const auto alice = Start(), bob = Start();
  Open(*alice);
  Opened(*alice, U"SMITH");
  ASSERT_TRUE(Lock());
  EXPECT_EQ(LockPid(), alice->ProgramPid());

  // Bob is told who has it open, and opens it anyway.
  Open(*bob);
  const LockHolder holder = Lock().value_or(LockHolder{});
  ASSERT_TRUE(bob->WaitForText("DEAL.net is open in another program (" + holder.user + " on " +
                               holder.host + " since "))
      << bob->Text();
  EXPECT_NE(bob->Text().find("Open it anyway? (Y/N)"), std::string::npos);
  bob->Keys("y");
  Opened(*bob, U"SMITH");
  EXPECT_EQ(LockPid(), alice->ProgramPid());

  alice->Keys("5 Enter");
  alice->Literal("125000");
  alice->Keys("Enter");
  ASSERT_TRUE(alice->WaitForText("125000.00")) << alice->Text();
  Save(*alice);
  Saved(*alice);
  ASSERT_NE(Disk().find(",125000,"), std::string::npos);
  const std::string alices = Disk();

  bob->Keys("2 Enter");
  bob->Literal("JONES");
  bob->Keys("Enter");
  OnWorksheet(*bob, U"JONES");
  Save(*bob);
  ASSERT_TRUE(bob->WaitForText(kChanged)) << bob->Text();
  EXPECT_NE(bob->Text().find(", after you opened it."), std::string::npos);
  EXPECT_NE(bob->Text().find(kReplace), std::string::npos);
  bob->Keys("n");
  ASSERT_TRUE(bob->WaitFor([&] { return bob->Text().find(kReplace) == std::string::npos; }));
  EXPECT_EQ(Disk(), alices);

  Save(*bob);
  ASSERT_TRUE(bob->WaitForText(kReplace)) << bob->Text();
  bob->Keys("Y");
  Saved(*bob);
  EXPECT_NE(Disk().find("\"JONES\""), std::string::npos);
  EXPECT_NE(Disk().find(",100000,"), std::string::npos);

  // Saved again by the same program: only "File Exists".
  bob->Keys("2 Enter");
  bob->Literal("BROWN");
  bob->Keys("Enter");
  OnWorksheet(*bob, U"BROWN");
  Save(*bob);
  Saved(*bob);
  EXPECT_NE(Disk().find("\"BROWN\""), std::string::npos);

  // Now Alice's save asks.
  Save(*alice);
  ASSERT_TRUE(alice->WaitForText(kReplace)) << alice->Text();
  alice->Keys("Escape");
  ASSERT_TRUE(alice->WaitFor([&] { return alice->Text().find(kReplace) == std::string::npos; }));
  EXPECT_NE(Disk().find("\"BROWN\""), std::string::npos);

  // Alice leaves the worksheet: her lock goes with her.
  alice->Keys("Q Enter");
  ASSERT_TRUE(alice->WaitForAt(21, 1, e2e::kShadeRow)) << alice->Text();
  EXPECT_FALSE(dir_.Names().contains(".DEAL.net.lock"));
  // Bob, on it still, takes the lock at his next step.
  bob->Keys("Enter");
  ASSERT_TRUE(Pane::WaitUntil([&] { return Lock().has_value(); }));
  EXPECT_EQ(LockPid(), bob->ProgramPid());
  Quit(*bob);
  alice->Keys("q");
  ASSERT_TRUE(alice->WaitForText(e2e::kExitMarker + "0")) << alice->Text();
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"DEAL.net"}));
}

// N at the question: the worksheet stays as it was, and the file list marks
// the file that is open elsewhere.
TEST_F(SharedFolderE2e, NoAtTheOpenQuestion) {
  const auto alice = Start(), bob = Start();
  Open(*alice);
  Opened(*alice, U"SMITH");
  Open(*bob);
  ASSERT_TRUE(bob->WaitForText("Open it anyway? (Y/N)")) << bob->Text();
  bob->Keys("N");
  ASSERT_TRUE(bob->WaitForText("Enter Choice and Press ENTER")) << bob->Text();
  EXPECT_EQ(bob->Text().find("SMITH"), std::string::npos);

  bob->Keys("F Enter O Enter");
  ASSERT_TRUE(bob->WaitForText("Enter File Name")) << bob->Text();
  EXPECT_TRUE(e2e::Shows(*bob, 4, 1, U"DEAL    .net*"));
  EXPECT_NE(bob->Text().find("Bytes free   * open in another program"), std::string::npos);
  bob->Literal("Q");
  bob->Keys("Enter");
  Quit(*alice);
  Quit(*bob);
}

// A program killed with the file open leaves its lock; the next open takes
// it over without a question.
TEST_F(SharedFolderE2e, AKilledProgramsLockIsTakenOver) {
  const auto alice = Start();
  Open(*alice);
  Opened(*alice, U"SMITH");
  const pid_t pid = alice->ProgramPid();
  ASSERT_TRUE(Lock());
  ASSERT_EQ(LockPid(), pid);
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  ASSERT_TRUE(alice->WaitForText(e2e::kExitMarker));
  ASSERT_TRUE(Lock());

  const auto bob = Start();
  Open(*bob);
  Opened(*bob, U"SMITH");
  EXPECT_EQ(bob->Text().find("Open it anyway?"), std::string::npos);
  ASSERT_TRUE(Lock());
  EXPECT_EQ(LockPid(), bob->ProgramPid());
  Quit(*bob);
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"DEAL.net"}));
}

// A stop signal lets go of the lock as the program ends.
TEST_F(SharedFolderE2e, AStoppedProgramLetsGo) {
  const auto alice = Start();
  Open(*alice);
  Opened(*alice, U"SMITH");
  ASSERT_TRUE(Lock());
  ASSERT_EQ(kill(alice->ProgramPid(), SIGTERM), 0);
  ASSERT_TRUE(alice->WaitForText(e2e::kExitMarker + "143")) << alice->Text();
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"DEAL.net"}));
}

}  // namespace
}  // namespace mv

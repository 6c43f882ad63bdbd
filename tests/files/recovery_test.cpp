// The recovery file when the state disk fills up and empties again, when a
// stop comes in the middle of a save, when many files are left behind, and
// how its writes reach the disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "files/files_session.h"
#include "shell/failure.h"
#include "storage/disk.h"
#include "storage/user_files.h"
#include "support/sample_sales.h"

namespace mv {
namespace {

using test::FilesSession;

// What a body run in a child process found wrong, one line each.
using Wrong = std::vector<std::string>;
#define CHECK_IN_CHILD(cond) \
  if (!(cond)) wrong.push_back(std::string(#cond) + " (line " + std::to_string(__LINE__) + ")")

// Runs body in a child process, where a file size limit stands for a full
// disk (SIGXFSZ ignored: a write then fails as on a full disk); what it
// found wrong comes back.
std::string InChild(const std::function<void(Wrong&)>& body) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    Wrong wrong;
    body(wrong);
    std::string text;
    for (const std::string& w : wrong) text += w + "\n";
    if (::write(out[1], text.data(), text.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "the child ended badly\n";
  return text;
}

// The state disk full (no byte more may be written) or not.
void StateDiskFull(bool full) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = full ? 0 : limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

struct HomeSession : FilesSession {
  explicit HomeSession(const std::string& keys = {}) : FilesSession(keys) {
    app.files = files.get();
  }
  UserFolders Folders() const { return {dir / "config", dir / "state", {}}; }
  // A worksheet a killed program left behind, and the name of its file.
  std::string LeaveBehind(const Worksheet& ws, const std::string& sheetFile = "",
                          const FileVersion& version = {}) const {
    UserFiles gone(Folders());
    gone.StartAutosave();
    EXPECT_TRUE(gone.WriteRecovery(ws, sheetFile, {}, version));
    return gone.RecoveryName();
  }
  std::set<std::string> StateFiles() const { return dir.Names("state"); }
  std::unique_ptr<UserFiles> files = std::make_unique<UserFiles>(Folders());
};

Worksheet Buyer(const char* name) {
  Worksheet ws = test::ConventionalSale();
  ws.BuyerName = name;
  return ws;
}

// Unsaved work in the worksheet, as the edit loop's mark has it.
SaveMark UnsavedMark() {
  SaveMark mark;
  mark.pending = false;
  return mark;
}

// After "Autosave is off" the next step tries again and says once that it
// works; a save or the end removes the file, even one a failed write left
// with older work in it.
TEST(RecoveryWhenTheDiskFills, AutosaveTriesAgainAndASaveLeavesNoStaleFile) {
  HomeSession s;
  const std::string problems = InChild([&](Wrong& wrong) {
    UserFiles& files = *s.files;
    files.StartAutosave();
    const std::string recovery = "state/" + files.RecoveryName();
    auto holds = [&](const char* buyer) {
      Recoverable r;
      return ReadRecoveryText(s.dir.Read(recovery), r) && r.ws.BuyerName == buyer;
    };
    const SaveMark mark = UnsavedMark();
    CHECK_IN_CHILD(Autosave(&files, Buyer("FIRST"), {}, mark));
    StateDiskFull(true);
    CHECK_IN_CHILD(!Autosave(&files, Buyer("SECOND"), {}, mark));
    std::vector<std::string> notes = files.TakeNotes();
    CHECK_IN_CHILD(notes.size() == 1 && notes[0] == "Autosave is off: Cannot save " +
                                                        files.RecoveryName() +
                                                        ": the disk is full");
    CHECK_IN_CHILD(!Autosave(&files, Buyer("THIRD"), {}, mark));
    CHECK_IN_CHILD(files.TakeNotes().empty());  // said once
    CHECK_IN_CHILD(holds("FIRST"));
    CHECK_IN_CHILD(s.StateFiles().size() == 2u);  // no temporary file stays

    StateDiskFull(false);
    CHECK_IN_CHILD(!Autosave(&files, Buyer("THIRD"), {}, mark));  // a note waits
    notes = files.TakeNotes();
    CHECK_IN_CHILD(notes == std::vector<std::string>{"Autosave is on again"});
    CHECK_IN_CHILD(holds("THIRD"));
    CHECK_IN_CHILD(Autosave(&files, Buyer("FOURTH"), {}, mark));
    CHECK_IN_CHILD(files.TakeNotes().empty());

    // Full again, then saved: the file with the older work goes.
    StateDiskFull(true);
    CHECK_IN_CHILD(!Autosave(&files, Buyer("FIFTH"), {}, mark));
    CHECK_IN_CHILD(holds("FOURTH"));
    SaveMark saved = mark;
    saved.kept = Buyer("FIFTH");
    CHECK_IN_CHILD(Autosave(&files, Buyer("FIFTH"), {}, saved));
    CHECK_IN_CHILD(s.StateFiles().count(files.RecoveryName()) == 0);

    // And at a normal end after a failed write, nothing is left.
    CHECK_IN_CHILD(!Autosave(&files, Buyer("SIXTH"), {}, mark));
    StateDiskFull(false);
    CHECK_IN_CHILD(Autosave(&files, Buyer("SIXTH"), {}, mark) == false);  // on again
    StateDiskFull(true);
    CHECK_IN_CHILD(!Autosave(&files, Buyer("SEVENTH"), {}, mark));
    files.EndAutosave(false);
    CHECK_IN_CHILD(s.StateFiles().empty());
  });
  EXPECT_EQ(problems, "");
}

// Y with the state disk full: the recovered file is this program's at once,
// so no other program offers it while it is open, nor after it is saved.
TEST(RecoveryWhenTheDiskFills, YTakesTheFileOverWithNothingWritten) {
  HomeSession s("Y");
  const std::string left = s.LeaveBehind(Buyer("SMITH"), "smith");
  const std::string problems = InChild([&](Wrong& wrong) {
    StateDiskFull(true);
    CHECK_IN_CHILD(!s.Run(StartUp));  // the script ends on the worksheet
    CHECK_IN_CHILD(s.app.ws.BuyerName == "SMITH");
    CHECK_IN_CHILD(Unsaved(s.app));
    CHECK_IN_CHILD(s.files->RecoveryName() == left);
    {
      UserFiles second(s.Folders());
      CHECK_IN_CHILD(second.FindRecoverable().empty());
    }
    StateDiskFull(false);
    s.con.Type("F\rS\rsale\r");
    CHECK_IN_CHILD(!s.Run(RunWorksheet));
    CHECK_IN_CHILD(s.dir.Names().count("sale.net") == 1);
    CHECK_IN_CHILD(s.StateFiles().count(left) == 0);
    s.files->EndAutosave(Unsaved(s.app));
    UserFiles third(s.Folders());
    CHECK_IN_CHILD(third.FindRecoverable().empty());
    CHECK_IN_CHILD(s.StateFiles().empty());
  });
  EXPECT_EQ(problems, "");
}

// A stop signal in the two seconds of "SAVING FILE": the work is saved, so
// nothing is left to offer.
TEST(RecoveryAtAStop, DuringTheSavingPauseNothingIsOffered) {
  HomeSession s("15\r150000\rF\rS\rsale\r");
  s.files->StartAutosave();  // as the start does after the offers
  bool stopped = false;
  s.con.onPause = [&] {
    if (s.con.Row(23).find("SAVING FILE") == std::string::npos) return;
    stopped = true;
    throw ProgramEnd{SIGTERM};
  };
  try {
    s.Run(StartUp);
    ADD_FAILURE() << "no stop";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.signal, SIGTERM);
  }
  EXPECT_TRUE(stopped);

  EXPECT_EQ(s.dir.Names().count("sale.net"), 1u);
  EXPECT_TRUE(s.StateFiles().empty());
  s.files.reset();
  UserFiles next(s.Folders());
  EXPECT_TRUE(next.FindRecoverable().empty());
}

// A new worksheet that holds nothing is not unsaved: Q asks nothing and no
// recovery file is written; anything typed makes it unsaved.
TEST(RecoveryOfNothing, AWorksheetEqualToAnEmptyOneIsNotUnsaved) {
  const struct {
    const char* name;
    std::string keys;
    bool unsaved;
  } cases[] = {
      {"the walk with ENTER only", "N\r" + std::string(300, '\r'), false},
      {"part of the walk, then ESC", "N\r\r\r\r\r\x1b", false},
      {"conventional typed as the walk gives it", "4\r1\r\r", false},
      {"a buyer in the walk", "N\rSMITH\r" + std::string(300, '\r'), true},
      {"another loan type", "4\r3\r" + std::string(5, '\r'), true},
      {"a fee financed", "N\r\r\r\r\r\r\r\r\rY\r", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HomeSession s(c.keys);
    s.files->StartAutosave();
    s.Run(RunWorksheet);
    EXPECT_EQ(Unsaved(s.app), c.unsaved);
    EXPECT_EQ(s.StateFiles().count(s.files->RecoveryName()), c.unsaved ? 1u : 0u);
  }
  // A worksheet from a file, emptied by hand, is still a change to it.
  SaveMark fromFile = UnsavedMark();
  fromFile.file = "deal";
  fromFile.kept.SellerName = "JONES";
  EXPECT_TRUE(Unsaved(Worksheet{}, {}, fromFile));
  fromFile.file.clear();
  EXPECT_FALSE(Unsaved(Worksheet{}, {}, fromFile));
}

// With more leftovers than file handles, each lock is taken and let go in
// turn: none is called damaged, the newest few are offered and the rest
// counted; one that cannot be opened for lack of a handle waits as it is.
TEST(RecoveryScan, ManyLeftoversUnderAFileHandleLimit) {
  HomeSession s;
  ::mkdir((s.dir / "state").c_str(), 0700);
  constexpr int kLeft = 1030;
  for (int i = 0; i < kLeft; ++i)
    s.dir.Write(
        "state/recovery-" + std::to_string(100000 + i) + ".net",
        WriteRecoveryText(Buyer(("B" + std::to_string(i)).c_str()), "", true, 1798108500 + i));
  rlimit before{};
  ::getrlimit(RLIMIT_NOFILE, &before);
  struct Restore {
    rlimit limit;
    ~Restore() { ::setrlimit(RLIMIT_NOFILE, &limit); }
  } restore{before};
  rlimit limit = before;
  limit.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  {
    UserFiles files(s.Folders());
    const std::vector<Recoverable> found = files.FindRecoverable();
    ASSERT_EQ(found.size(), UserFiles::kMostOffered);
    EXPECT_EQ(found[0].ws.BuyerName, "B1029");
    EXPECT_EQ(found[4].ws.BuyerName, "B1025");
    EXPECT_EQ(files.MoreRecoverable(), kLeft - UserFiles::kMostOffered);
    EXPECT_TRUE(files.TakeNotes().empty());
  }
  // Room for a lock and no handle more: the file cannot be read, and stays.
  // (A sanitized build checks objects through a pipe of its own, which then
  // cannot be made: it would call the program's own failures bad objects.)
#ifndef __SANITIZE_ADDRESS__
  const int lowest = ::dup(0);
  ::close(lowest);
  limit.rlim_cur = static_cast<rlim_t>(lowest) + 1;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  {
    UserFiles files(s.Folders());
    EXPECT_TRUE(files.FindRecoverable().empty());
    EXPECT_TRUE(files.TakeNotes().empty());
  }
#endif
  ::setrlimit(RLIMIT_NOFILE, &before);
  std::size_t damaged = 0, kept = 0;
  for (const std::string& name : s.StateFiles()) {
    damaged += name.ends_with(".damaged");
    kept += name.ends_with(".net");
  }
  EXPECT_EQ(damaged, 0u);
  EXPECT_EQ(kept, static_cast<std::size_t>(kLeft));
}

// The offer names the file and folder the worksheet came from; once one is
// recovered, row 24 says how many others wait.
TEST(RecoveryOffer, NamesTheFileAndCountsTheOthers) {
  const char* home = std::getenv("HOME");
  const std::string oldHome = home != nullptr ? home : "";
  ::setenv("HOME", "/home/agent", 1);
  HomeSession s("LY");
  FileVersion version;
  version.path = "/home/agent/clients/DEAL.net";
  version.size = 1;
  ::mkdir((s.dir / "state").c_str(), 0700);
  s.dir.Write("state/recovery-1.net", WriteRecoveryText(Buyer("OLDEST"), "", true, 1798108500));
  s.dir.Write("state/recovery-2.net",
              WriteRecoveryText(Buyer("SMITH"), "DEAL", true, 1798108560, {}, version));
  s.dir.Write("state/recovery-3.net", WriteRecoveryText(Buyer("NEWEST"), "", true, 1798108620));
  s.Run(StartUp);
  ::setenv("HOME", oldHome.c_str(), 1);
  ASSERT_EQ(s.con.dropShots.size(), 2u);
  EXPECT_NE(s.con.dropShots[0].Text(22).find("An unsaved worksheet (NEWEST, 100000.00, "),
            std::string::npos)
      << s.con.dropShots[0].Text(22);
  EXPECT_NE(s.con.dropShots[1].Text(22).find(
                "An unsaved worksheet (DEAL.net in ~/clients, SMITH, 100000.00, "),
            std::string::npos)
      << s.con.dropShots[1].Text(22);
  EXPECT_EQ(s.app.ws.BuyerName, "SMITH");
  EXPECT_EQ(s.app.mark.file, "DEAL");
  EXPECT_EQ(s.con.Row(24).substr(0, 37), "2 more unsaved worksheets are waiting");
}

// Beyond the newest five, the main menu says how many more wait.
TEST(RecoveryOffer, CountsThoseBeyondTheNewestFive) {
  HomeSession s("LLLLL");
  ::mkdir((s.dir / "state").c_str(), 0700);
  for (int i = 1; i <= 6; ++i)
    s.dir.Write("state/recovery-" + std::to_string(i) + ".net",
                WriteRecoveryText(Buyer("B"), "", true, 1798108500 + i));
  s.Run(StartUp);
  EXPECT_EQ(s.con.dropShots.size(), 5u);
  EXPECT_EQ(s.con.Row(24).substr(0, 35), "1 more unsaved worksheet is waiting");
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(s.StateFiles().count("recovery-" + std::to_string(i) + ".net"), 1u);
}

// A step's write of the recovery file: one open and one rename, no status,
// owner or mode, and no sync; the sync later reaches the file and folder.
TEST(RecoveryWrites, OneOpenAndRenameAndNoSyncAtAStep) {
  struct CountingDisk : Disk {
    using Disk::Disk;
    int opens = 0, renames = 0, syncs = 0, other = 0;
    int Open(const std::string& n, int f, mode_t m) override {
      return ++opens, Disk::Open(n, f, m);
    }
    int OpenDir(const std::string& f) override { return ++opens, Disk::OpenDir(f); }
    int Rename(const std::string& a, const std::string& b) override {
      return ++renames, Disk::Rename(a, b);
    }
    int Fsync(int fd) override { return ++syncs, Disk::Fsync(fd); }
    int Fchmod(int fd, mode_t m) override { return ++other, Disk::Fchmod(fd, m); }
    int Fchown(int fd, uid_t u, gid_t g) override { return ++other, Disk::Fchown(fd, u, g); }
    int Lstat(const std::string& n, struct stat* st) override {
      return ++other, Disk::Lstat(n, st);
    }
    int Stat(const std::string& n, struct stat* st) override { return ++other, Disk::Stat(n, st); }
    std::vector<DirEntry> List(const std::string& f) override { return ++other, Disk::List(f); }
  };
  test::TempDir dir;
  CountingDisk disk(dir.path);
  for (int step = 0; step < 2; ++step)
    ReplaceOwnFile(disk, "r.net", TempFileName(0), "step " + std::to_string(step),
                   Durability::Unsynced);
  EXPECT_EQ(dir.Read("r.net"), "step 1");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"r.net"});
  EXPECT_EQ(dir.Mode("r.net"), 0600u);
  EXPECT_EQ(disk.opens, 2);
  EXPECT_EQ(disk.renames, 2);
  EXPECT_EQ(disk.syncs + disk.other, 0);
  EXPECT_TRUE(SyncFile(disk, "r.net"));
  EXPECT_EQ(disk.syncs, 2);  // the file and its folder
  // A failed write leaves the old file and no temporary one.
  test::FaultyDisk full(dir.path, test::Fault::WritePartWay);
  EXPECT_THROW(
      ReplaceOwnFile(full, "r.net", TempFileName(0), std::string(500, 'x'), Durability::Unsynced),
      IoFailure);
  EXPECT_EQ(dir.Read("r.net"), "step 1");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"r.net"});
}

}  // namespace
}  // namespace mv

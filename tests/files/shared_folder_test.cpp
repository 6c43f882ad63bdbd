// Two programs on one folder: the version check before a save, the lock
// file of an open worksheet, and what the screens ask and show about them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/edit_loop.h"
#include "files/file_list.h"
#include "files/file_menu.h"
#include "files/files_session.h"
#include "shell/failure.h"
#include "storage/file_version.h"
#include "storage/settings_file.h"
#include "storage/sheet_lock.h"
#include "storage/user_files.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::FilesSession;
using test::TempDir;

Worksheet Priced(float price, const std::string& seller = "SMITH") {
  Worksheet ws;
  ws.SellerName = seller;
  ws.SalesPrice = price;
  return ws;
}

std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row.erase(0, row.find_first_not_of(' '));
}

// Sets the file's modification time to the one it had.
void SetTime(const std::string& path, const struct stat& st) {
  const timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileVersion, TellsEveryWayAnotherProgramChangesTheFile) {
  const std::string first = WriteNetSheet(Priced(100000)), second = WriteNetSheet(Priced(900000));
  ASSERT_EQ(first.size(), second.size());
  const struct {
    const char* what;
    void (*change)(const TempDir&, const std::string&);
    FileChange seen;
  } cases[] = {
      {"left alone", [](const TempDir&, const std::string&) {}, FileChange::Same},
      {"saved over by rename",
       [](const TempDir& d, const std::string& data) {
         d.Write("other.tmp", data);
         std::rename((d / "other.tmp").c_str(), (d / "deal.net").c_str());
       },
       FileChange::Changed},
      // Same inode, size and time: only the bytes tell.
      {"rewritten in place, its time set back",
       [](const TempDir& d, const std::string& data) {
         struct stat st {};
         ::stat((d / "deal.net").c_str(), &st);
         d.Write("deal.net", data);
         SetTime(d / "deal.net", st);
       },
       FileChange::Changed},
      {"removed", [](const TempDir& d, const std::string&) { ::unlink((d / "deal.net").c_str()); },
       FileChange::Removed},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Disk disk(dir.path);
    dir.Write("deal.net", first);
    FileVersion kept;
    EXPECT_EQ(ReadFileVersion(disk, "deal.net", kept), first);
    c.change(dir, second);
    EXPECT_EQ(ChangeSince(disk, "deal.net", kept).change, c.seen) << c.what;
    // Another file of the folder is not the one the version is of.
    dir.Write("other.net", first);
    EXPECT_EQ(ChangeSince(disk, "other.net", kept).change, FileChange::Other) << c.what;
  }

  // The program's own save is the version it compares with next time.
  TempDir dir;
  Disk disk(dir.path);
  SaveWholeFile(disk, "deal.net", first, Durability::Unsynced);
  const FileVersion saved = WrittenVersion(disk, "deal.net", first);
  EXPECT_EQ(ChangeSince(disk, "deal.net", saved).change, FileChange::Same);
  FileVersion read;
  ReadFileVersion(disk, "deal.net", read);
  EXPECT_EQ(read, saved);
  EXPECT_EQ(ChangeSince(disk, "deal.net", FileVersion{}).change, FileChange::Other);
}

// Another program writing the file in place while it is read: what is read
// is the file once it stands still, never a part of it.
class WriterDisk : public Disk {
 public:
  WriterDisk(const TempDir& dir, int writes) : Disk(dir.path), dir_(dir), writes_(writes) {}
  ssize_t Read(int fd, char* data, std::size_t size) override {
    const ssize_t n = Disk::Read(fd, data, size);
    if (n > 0 && writes_ > 0) {
      --writes_;
      dir_.Write("deal.net", WriteNetSheet(Priced(static_cast<float>(writes_))));
    }
    return n;
  }

 private:
  const TempDir& dir_;
  int writes_;
};

TEST(FileVersion, AFileBeingWrittenIsReadOnceItStandsStill) {
  TempDir dir;
  dir.Write("deal.net", "half a fi");
  WriterDisk settles(dir, 2);
  EXPECT_EQ(ReadWholeFile(settles, "deal.net"), WriteNetSheet(Priced(0)));

  WriterDisk busy(dir, 1000);
  try {
    ReadWholeFile(busy, "deal.net");
    ADD_FAILURE() << "read a file that never stood still";
  } catch (const RunTimeFailure& f) {
    EXPECT_STREQ(f.what(), "deal.net is being written by another program: the file was not opened");
  }
}

TEST(FileVersion, ARecoveredWorksheetKeepsTheVersionItCameFrom) {
  const FileVersion v{"/srv/office/DEAL.net", 2049, 1234567, 2140, 1767312000, 123456789,
                      0xfedcba9876543210ull};
  for (const FileVersion& version : {v, FileVersion{}}) {
    Recoverable r;
    EXPECT_TRUE(ReadRecoveryText(WriteRecoveryText(Priced(5), "DEAL", true, 7, {}, version), r));
    EXPECT_EQ(r.fileVersion, version);
    EXPECT_EQ(r.sheetFile, "DEAL");
    EXPECT_EQ(r.ws.SalesPrice, 5);
  }
  // Without a version the file is as it always was.
  EXPECT_EQ(WriteRecoveryText(Priced(5), "DEAL", true, 7).substr(0, 36),
            "MORVALDEEN RECOVERY 1,7,unsaved,\"DEA");
}

bool NoneRuns(long) {
  return false;
}
bool AllRun(long) {
  return true;
}

TEST(SheetLock, StaleRules) {
  const std::time_t now = 1767312000;
  const struct {
    const char* what;
    std::string host;
    std::time_t age;
    bool (*running)(long);
    bool live;
  } cases[] = {
      {"this host, its process gone", "DESK1", 60, NoneRuns, false},
      {"this host, its process running, however old", "DESK1", 100 * 3600, AllRun, true},
      {"another host, older than lock_hours", "DESK2", 12 * 3600 + 1, AllRun, false},
      {"another host, younger", "DESK2", 12 * 3600 - 60, NoneRuns, true},
      {"another host whose clock is ahead", "DESK2", -5 * 60, NoneRuns, true},
  };
  for (const auto& c : cases) {
    const LockHolder h{"ALICE", c.host, 4242, now - c.age};
    EXPECT_EQ(LockIsLive(h, "DESK1", now, 12, c.running), c.live) << c.what;
  }
  EXPECT_FALSE(LockIsLive({"ALICE", "DESK2", 1, now - 3 * 3600}, "DESK1", now, 2, AllRun));

  const LockHolder alice{"alice", "desk2.office", 4242, now};
  EXPECT_EQ(WriteLockText(alice), "user=alice\nhost=desk2.office\npid=4242\nsince=1767312000\n");
  EXPECT_EQ(ReadLockText(WriteLockText(alice)), alice);
  for (const char* damaged :
       {"", "user=alice\nhost=x\npid=4242\n", "user=a\nhost=b\npid=x\nsince=1\n",
        "user=a\nhost=\npid=1\nsince=1\n"})
    EXPECT_FALSE(ReadLockText(damaged)) << damaged;
}

// A process id of this host that no process has.
long DeadPid() {
  long pid = 999999;
  while (ProcessRuns(pid)) --pid;
  return pid;
}

TEST(SheetLock, HeldTakenOverAndLetGo) {
  TempDir dir;
  Disk disk(dir.path);
  dir.Write("deal.net", "");
  const LockHolder self = ThisProgram();
  LockHolder other = self;
  other.user = "bob";
  other.pid = DeadPid();  // the other program's own process is not looked at
  {
    SheetLock mine(self), theirs(other);
    // Other users' programs read it whatever this one's umask.
    const mode_t umask = ::umask(077);
    ASSERT_TRUE(mine.Hold(disk, "deal.net", 12));
    ::umask(umask);
    EXPECT_EQ(dir.Mode(".deal.net.lock"), 0644u);
    EXPECT_EQ(ReadLockText(dir.Read(".deal.net.lock"))->pid, self.pid);
    EXPECT_FALSE(mine.HeldElsewhere(disk, "deal.net", 12));
    // Another program sees who has it and does not take it.
    EXPECT_EQ(theirs.HeldElsewhere(disk, "deal.net", 12)->user, self.user);
    EXPECT_FALSE(theirs.Hold(disk, "deal.net", 12));
    // Opening another file lets go of the first.
    dir.Write("other.net", "");
    ASSERT_TRUE(mine.Hold(disk, "other.net", 12));
    EXPECT_FALSE(dir.Names().contains(".deal.net.lock"));
  }
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"deal.net", "other.net"}));

  // A killed program's lock, a damaged one and one this program left are
  // taken over without a word; the folder keeps no temporary file.
  for (const LockHolder& left :
       {other, LockHolder{"carol", "desk9", 1, std::time(nullptr) - 13 * 3600}, self}) {
    dir.Write(".deal.net.lock", WriteLockText(left));
    SheetLock mine(self);
    EXPECT_FALSE(mine.HeldElsewhere(disk, "deal.net", 12)) << left.user;
    ASSERT_TRUE(mine.Hold(disk, "deal.net", 12)) << left.user;
    EXPECT_EQ(ReadLockText(dir.Read(".deal.net.lock"))->since >= self.since, true);
    EXPECT_EQ(ReadLockText(dir.Read(".deal.net.lock"))->pid, self.pid);
    EXPECT_EQ(dir.Names().size(), 3u);
  }
  dir.Write(".deal.net.lock", "garbage");
  SheetLock mine(self);
  EXPECT_TRUE(mine.Hold(disk, "deal.net", 12));

  // A lock this program may not read cannot be judged, and stays.
  if (::geteuid() != 0) {
    mine.Release();
    dir.Write(".deal.net.lock", WriteLockText(other));
    ::chmod((dir / ".deal.net.lock").c_str(), 0);
    EXPECT_FALSE(mine.Hold(disk, "deal.net", 12));
    ::chmod((dir / ".deal.net.lock").c_str(), 0644);
    EXPECT_EQ(ReadLockText(dir.Read(".deal.net.lock")), other);
    ASSERT_TRUE(mine.Hold(disk, "deal.net", 12));
  }

  // A lock another program took over meanwhile stays when this one lets go.
  LockHolder taker = other;
  taker.host = "desk7";
  dir.Write(".deal.net.lock", WriteLockText(taker));
  mine.Release();
  EXPECT_EQ(ReadLockText(dir.Read(".deal.net.lock")), taker);
}

// A folder that makes no new file: no lock, no failure, no question.
class ReadOnlyDisk : public test::FaultyDisk {
 public:
  using FaultyDisk::FaultyDisk;
  int Open(const std::string& name, int flags, mode_t mode) override {
    if (flags & O_CREAT) {
      errno = EROFS;
      return -1;
    }
    return FaultyDisk::Open(name, flags, mode);
  }
};

TEST(SheetLock, AReadOnlyFolderOpensAsBefore) {
  FilesSession s("deal\r");
  ReadOnlyDisk disk(s.dir.path);
  s.app.disk = &disk;
  SheetLock lock;
  s.app.lock = &lock;
  s.Keep("deal.net", Priced(123));
  EXPECT_TRUE(s.Run(OpenNetSheet));
  EXPECT_EQ(s.app.ws.SalesPrice, 123);
  KeepSheetLock(s.app);
  EXPECT_EQ(lock.Held(), "");
  EXPECT_EQ(s.dir.Names(), std::set<std::string>{"deal.net"});
  EXPECT_EQ(s.con.Row(24), std::string(80, ' '));

  // A folder of the real disk with no write permission (which the
  // superuser has all the same).
  if (::geteuid() == 0) return;
  ASSERT_EQ(::chmod(s.dir.path.c_str(), 0555), 0);
  Disk real(s.dir.path);
  EXPECT_FALSE(lock.Hold(real, "deal.net", 12));
  EXPECT_EQ(s.dir.Names(), std::set<std::string>{"deal.net"});
}

// The worksheet opened from deal.net, then saved over by another program.
struct ChangedFile : FilesSession {
  explicit ChangedFile(const std::string& keys) : FilesSession("deal\r") {
    Keep("deal.net", Priced(100000));
    Run(OpenNetSheet);
    opened = app.mark.fileVersion;
    app.ws.SellerName = "JONES";
    std::rename((dir / "deal.net").c_str(), (dir / "old.net").c_str());
    Keep("deal.net", Priced(250000));
    con.Type(keys);
  }
  FileVersion opened;
};

TEST(SaveQuestion, AskedWhenAnotherProgramSavedTheFile) {
  ChangedFile asked("S\rdeal\r\r");
  EXPECT_FALSE(asked.Run(FileMenu));
  EXPECT_TRUE(
      Trimmed(asked.con.Row(23)).starts_with("deal.net was changed by another program at "));
  EXPECT_TRUE(Trimmed(asked.con.Row(23)).ends_with(", after you opened it.")) << asked.con.Row(23);
  EXPECT_EQ(Trimmed(asked.con.Row(24)), "Replace it with this worksheet? (Y/N, ESC cancels)");
  EXPECT_EQ(test::ColoursAt(asked.con.Screen(), 24, 40), test::kStatus);
  // Keys typed before the question showed do not answer it.
  ASSERT_FALSE(asked.con.dropShots.empty());
  EXPECT_EQ(asked.con.dropShots.back().Text(24), asked.con.Row(24));

  for (const std::string answer : {"N", "n", "\x1b"}) {
    ChangedFile no("S\rdeal\r\r" + answer);
    EXPECT_TRUE(no.Run(FileMenu));
    EXPECT_EQ(no.dir.Read("deal.net"), WriteNetSheet(Priced(250000)));
    // Still the version it was opened as: the next save asks again.
    EXPECT_EQ(no.app.mark.fileVersion, no.opened);
    EXPECT_FALSE(no.app.mark.fileVersion.path.empty());
    EXPECT_EQ(no.con.Row(23), std::string(80, ' '));
    EXPECT_EQ(no.con.Row(24), std::string(80, ' '));
  }
  ChangedFile yes("S\rdeal\r\ry");
  EXPECT_TRUE(yes.Run(FileMenu));
  EXPECT_EQ(yes.dir.Read("deal.net"), WriteNetSheet(yes.app.ws));
  // Saved twice by this program: the second save asks only File Exists.
  yes.con.Type("S\rdeal\r\r");
  EXPECT_TRUE(yes.Run(FileMenu));
  EXPECT_EQ(yes.con.KeysLeft(), 0u);

  // The save before a drop asks too (here before opening another file).
  ChangedFile first("O\rY");
  first.app.mark.pending = false;
  EXPECT_FALSE(first.Run(FileMenu));
  EXPECT_EQ(Trimmed(first.con.Row(24)), "Replace it with this worksheet? (Y/N, ESC cancels)");

  // A removed file is asked about as well.
  ChangedFile removed("S\rdeal\r");
  ::unlink((removed.dir / "deal.net").c_str());
  EXPECT_FALSE(removed.Run(FileMenu));
  EXPECT_EQ(Trimmed(removed.con.Row(23)),
            "deal.net was removed by another program after you opened it.");
}

// A folder whose sync fails once the saved file is in place.
class UnsyncedDisk : public test::FaultyDisk {
 public:
  using FaultyDisk::FaultyDisk;
  int OpenDir(const std::string&) override {
    errno = EIO;
    return -1;
  }
};

// A save that fails after its file is in place leaves the save mark as it
// was (the trap puts it back), yet the next save knows the file for its own.
TEST(SaveQuestion, NotAskedAfterASaveThatFailedOnceInPlace) {
  FilesSession s("deal\r");
  s.Keep("deal.net", Priced(100000));
  s.Run(OpenNetSheet);
  const SaveMark opened = s.app.mark;
  UnsyncedDisk unsynced(s.dir.path);
  s.app.disk = &unsynced;
  s.app.ws.SalesPrice = 5;
  s.con.Type("S\rdeal\r\r");
  EXPECT_THROW(s.Run(FileMenu), RunTimeFailure);
  EXPECT_EQ(s.dir.Read("deal.net"), WriteNetSheet(s.app.ws));
  s.app.mark = opened;
  s.app.disk = &s.disk;
  s.con.Type("S\rdeal\r\r");
  EXPECT_TRUE(s.Run(FileMenu));
  EXPECT_EQ(s.con.KeysLeft(), 0u);
}

TEST(OpenQuestion, AFileAnotherProgramHasOpen) {
  const std::time_t since = std::time(nullptr) - 60;
  const LockHolder alice{"ALICE", "DESK2", 4242, since};
  char clock[8];
  std::tm tm{};
  localtime_r(&since, &tm);
  std::strftime(clock, sizeof clock, "%H:%M", &tm);
  for (const char* answer : {"", "n", "Y"}) {
    FilesSession s(std::string("deal\r") + answer);
    SheetLock lock;
    s.app.lock = &lock;
    s.Keep("deal.net", Priced(123));
    s.Keep("other.net", Priced(5));
    s.dir.Write(".deal.net.lock", WriteLockText(alice));
    const bool done = s.Run(OpenNetSheet);
    EXPECT_EQ(done, *answer != '\0');
    if (!done) {
      EXPECT_EQ(Trimmed(s.con.Row(23)), std::string("deal.net is open in another program (ALICE on "
                                                    "DESK2 since ") +
                                            clock + ").");
      EXPECT_EQ(Trimmed(s.con.Row(24)), "Open it anyway? (Y/N)");
      ASSERT_FALSE(s.con.dropShots.empty());
      EXPECT_EQ(s.con.dropShots.back().Text(24), s.con.Row(24));
      continue;
    }
    EXPECT_EQ(s.app.ws.SalesPrice, *answer == 'Y' ? 123 : 0) << answer;
    // Opened anyway: the other program's lock stays its own.
    KeepSheetLock(s.app);
    EXPECT_EQ(lock.Held(), "");
    EXPECT_EQ(ReadLockText(s.dir.Read(".deal.net.lock")), alice);
  }
}

// N clears the worksheet: the file it came from is let go at once, not
// only when the walk of the new worksheet has ended.
TEST(SheetLock, LetGoWhenNClearsTheWorksheet) {
  FilesSession s("F\rO\rdeal\rN\r");
  SheetLock lock;
  s.app.lock = &lock;
  s.Keep("deal.net", Priced(123));
  EXPECT_FALSE(s.Run(RunWorksheet));  // the keys end at the walk's first prompt
  EXPECT_EQ(s.app.ws.SalesPrice, 0);
  EXPECT_EQ(lock.Held(), "");
  EXPECT_FALSE(s.dir.Names().contains(".deal.net.lock"));
}

TEST(FileList, MarksFilesOpenInAnotherProgram) {
  FilesSession s;
  SheetLock lock;
  s.app.lock = &lock;
  s.Keep("a.net", Priced(1));
  s.Keep("b.net", Priced(2));
  s.Keep("c.net", Priced(3));
  WriteNetListing(s.app);
  EXPECT_EQ(s.con.Text(4, 1, 54), "a       .net      b       .net      c       .net      ");
  EXPECT_EQ(Trimmed(s.con.Row(5)), "1234567 Bytes free");

  // b is open elsewhere; c's lock is stale; a is this program's own.
  s.dir.Write(".b.net.lock", WriteLockText({"ALICE", "DESK2", 1, std::time(nullptr)}));
  s.dir.Write(".c.net.lock", WriteLockText({"ALICE", ThisProgram().host, DeadPid(), 1}));
  ASSERT_TRUE(lock.Hold(s.disk, "a.net", 12));
  WriteNetListing(s.app);
  EXPECT_EQ(s.con.Text(4, 1, 54), "a       .net      b       .net*     c       .net      ");
  EXPECT_EQ(Trimmed(s.con.Row(5)), "1234567 Bytes free   * open in another program");
}

TEST(SettingsText, LockHoursLine) {
  Settings s;
  std::optional<std::string> printer;
  EXPECT_EQ(WriteSettingsText(s, printer).find("lock_hours"), std::string::npos);
  EXPECT_TRUE(ReadSettingsText("lock_hours = 48\n", s, printer).empty());
  EXPECT_EQ(s.LockHours, 48);
  Settings read;
  EXPECT_TRUE(ReadSettingsText(WriteSettingsText(s, printer), read, printer).empty());
  EXPECT_EQ(read.LockHours, 48);
}

}  // namespace
}  // namespace mv

/*
 * Runs whole-file saves and reads against real temporary directories, then compares contents, mode
 * bits and directory listings with what was there before. A Disk is bound to one directory and
 * names are given relative to it; FaultyDisk makes one chosen step fail, and ShareDisk claims to
 * be a network share. Listing the directory after a save matters as much as reading the file,
 * because a leftover temporary file shows only there. Cases about permissions run the save
 * unprivileged, since root is not held back by mode bits.
 */
#include "storage/disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <functional>

#include "files/temp_dir.h"
#include "shell/failure.h"
#include "support/faulty_disk.h"
#include "support/unprivileged.h"

namespace mv {
namespace {

using test::EndedProcess;
using test::Fault;
using test::FaultyDisk;
using test::kNobody;
using test::TempDir;

const std::string kOld = "the old file\r\n";
// Differs from kOld in both length and content, so a cut-off or mixed file equals neither.
const std::string kNew(3000, 'n');

TEST(SaveWholeFile, CreatesThenReplacesKeepingTheMode) {
  TempDir dir;
  Disk disk(dir.path);
  // The mask can be read only by setting it, so it is set and put back at once. The save must run
  // under the original one: with a mask of 022, the new file is expected to be 0666 & ~022 = 0644.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  SaveWholeFile(disk, "a.net", kOld);
  EXPECT_EQ(dir.Read("a.net"), kOld);
  EXPECT_EQ(dir.Mode("a.net"), 0666 & ~mask);

  ::chmod((dir / "a.net").c_str(), 0640);
  // 0640 is not what a newly created file gets under the usual mask of 022, so finding it
  // afterwards shows that the mode came from the replaced file.
  SaveWholeFile(disk, "a.net", kNew);
  EXPECT_EQ(dir.Read("a.net"), kNew);
  EXPECT_EQ(dir.Mode("a.net"), 0640u);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net"}));
}

TEST(SaveWholeFile, AFailureAtAnyStepLeavesTheOldFile) {
  for (Fault fault : {Fault::OpenTemp, Fault::WritePartWay, Fault::WriteNothing, Fault::Fchmod,
                      Fault::Fsync, Fault::Close, Fault::Rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // A fresh directory for each fault, so a file left by one failure cannot affect the listing of
    // the next.
    TempDir dir;
    dir.Write("a.net", kOld);
    FaultyDisk disk(dir.path, fault);
    EXPECT_THROW(SaveWholeFile(disk, "a.net", kNew), RunTimeFailure);
    EXPECT_EQ(dir.Read("a.net"), kOld);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net"}));  // no temporary file left
  }
}

// Unsynced, a save never waits on fsync (a disk whose fsync fails shows it)
// and still replaces the file whole.
TEST(SaveWholeFile, UnsyncedSkipsOnlyTheSyncs) {
  TempDir dir;
  dir.Write("a.net", kOld);
  FaultyDisk disk(dir.path, Fault::Fsync);
  SaveWholeFile(disk, "a.net", kNew, Durability::Unsynced);
  EXPECT_EQ(dir.Read("a.net"), kNew);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net"}));
}

TEST(SaveWholeFile, RefusesADirectoryAndNamesOutsideTheDirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir / "d.net");
  std::filesystem::create_directory(dir / "sub");
  Disk disk(dir / "sub");
  std::filesystem::create_directory(dir / "sub/d.net");
  EXPECT_THROW(SaveWholeFile(disk, "d.net", kNew), RunTimeFailure);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub/d.net"));
  // A climb out of the directory, an absolute path and a name with a NUL inside. The explicit
  // length 6 keeps the NUL and what follows it; without it the string would end at "x".
  for (const std::string& name :
       {std::string("../x.net"), dir.root + "/x.net", std::string("x\0.net", 6)})
    EXPECT_THROW(SaveWholeFile(disk, name, kNew), RunTimeFailure) << name;
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"d.net", "sub"}));
  EXPECT_EQ(std::set<std::string>({"d.net"}), dir.Names("sub"));
}

// The save's outcome: "" when it worked, else what the failure says.
std::string SaveOutcome(Disk& disk, const std::string& name, const std::string& data) {
  // Success and refusal both become text, so one comparison serves both kinds of case. Other
  // exception types pass through.
  try {
    SaveWholeFile(disk, name, data);
    return "";
  } catch (const RunTimeFailure& f) {
    return f.what();
  }
}

// The process id in the name is what tells a leftover from a save still under way; process 1234
// gives a name ending in "-1234-0.tmp".
std::string TempName(pid_t pid) {
  return ".morvaldeen-" + std::to_string(pid) + "-0.tmp";
}

std::string LinkText(const TempDir& dir, const std::string& name) {
  // With an error code, read_symlink returns an empty path instead of throwing, so a link that was
  // replaced by a plain file shows up as a failed comparison.
  std::error_code ec;
  return std::filesystem::read_symlink(dir / name, ec).string();
}

// What the save does with the file it replaces, and with what older saves
// left beside it.
TEST(SaveWholeFile, RespectsTheFileItReplaces) {
  const struct Case {
    const char* name;
    bool asRoot;  // the case needs root; else it runs unprivileged
    std::function<void(const TempDir&)> arrange;
    std::string refusal;  // "" when the save goes through
    std::function<void(const TempDir&)> check;
  } cases[] = {
      {"read-only file", false,
       [](const TempDir& dir) {
         // Renaming over a file needs write permission on the folder only, so a 0444 file would be
         // replaced without complaint unless the save looks at the file's own mode.
         dir.Write("a.net", kOld);
         ::chmod((dir / "a.net").c_str(), 0444);
       },
       "Cannot save a.net: the file is read-only; the old file is unchanged",
       [](const TempDir& dir) {
         EXPECT_EQ(dir.Read("a.net"), kOld);
         EXPECT_EQ(dir.Mode("a.net"), 0444u);
         EXPECT_EQ(dir.Names(), std::set<std::string>{"a.net"});
       }},
      {"folder that may not be written", false,
       [](const TempDir& dir) {
         dir.Write("a.net", kOld);
         ::chmod(dir.path.c_str(), 0555);
       },
       "Cannot save a.net: the folder may not be written; the old file is unchanged",
       [](const TempDir& dir) {
         EXPECT_EQ(dir.Read("a.net"), kOld);
         EXPECT_EQ(dir.Names(), std::set<std::string>{"a.net"});
       }},
      {"link in the folder", false,
       [](const TempDir& dir) {
         dir.Write("target.dat", kOld);
         std::filesystem::create_symlink("target.dat", dir / "a.net");
       },
       "",
       [](const TempDir& dir) {
         // A rename onto the link's own name would turn a.net into a plain file and leave
         // target.dat old; the save has to land on the target.
         EXPECT_EQ(LinkText(dir, "a.net"), "target.dat");
         EXPECT_EQ(dir.Read("target.dat"), kNew);
         EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net", "target.dat"}));
       }},
      {"links into another folder", false,
       [](const TempDir& dir) {
         // The folder lies beside the disk's directory and is open to all, because the
         // unprivileged save must be able to put the new file there.
         std::filesystem::create_directory(dir / "../other");
         ::chmod((dir / "../other").c_str(), 0777);
         dir.Write("../other/t.dat", kOld);
         ::chmod((dir / "../other/t.dat").c_str(), 0666);
         std::filesystem::create_symlink(dir.root + "/other/t.dat", dir / "hop");
         std::filesystem::create_symlink("hop", dir / "a.net");
       },
       "",
       [](const TempDir& dir) {
         EXPECT_EQ(LinkText(dir, "a.net"), "hop");
         EXPECT_EQ(dir.Read("../other/t.dat"), kNew);
         EXPECT_EQ(dir.Mode("../other/t.dat"), 0666u);
         EXPECT_EQ(dir.Names("../other"), std::set<std::string>{"t.dat"});
         EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net", "hop"}));
       }},
      {"relative links, each from its own folder", false,
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir / "../other");
         ::chmod((dir / "../other").c_str(), 0777);
         dir.Write("../other/t.dat", kOld);
         ::chmod((dir / "../other/t.dat").c_str(), 0666);
         // "t.dat" counts from the folder that holds hop. Taken from the folder of a.net instead,
         // it would name a file that does not exist, and the save would miss the real one.
         std::filesystem::create_symlink("t.dat", dir / "../other/hop");
         std::filesystem::create_symlink("../other/hop", dir / "a.net");
       },
       "",
       [](const TempDir& dir) {
         EXPECT_EQ(LinkText(dir, "a.net"), "../other/hop");
         EXPECT_EQ(dir.Read("../other/t.dat"), kNew);
         EXPECT_EQ(dir.Names("../other"), (std::set<std::string>{"hop", "t.dat"}));
         EXPECT_EQ(dir.Names(), std::set<std::string>{"a.net"});  // no work/t.dat
       }},
      {"set-group-id file of a shared folder", false,
       [](const TempDir& dir) {
         dir.Write("a.net", kOld);
         // The save runs as nobody, who must own the file to set its mode. The chmod comes after
         // the chown, since changing the owner may drop set-id bits.
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown((dir / "a.net").c_str(), kNobody, kNobody), 0);
         }
         ::chmod((dir / "a.net").c_str(), 02664);
       },
       "",
       [](const TempDir& dir) {
         EXPECT_EQ(dir.Read("a.net"), kNew);
         // A result of 0664 would mean that only the nine read, write and execute bits were
         // carried over.
         EXPECT_EQ(dir.Mode("a.net"), 02664u);
       }},
      {"another user's file", true,
       [](const TempDir& dir) {
         dir.Write("a.net", kOld);
         ASSERT_EQ(::chown((dir / "a.net").c_str(), kNobody, kNobody), 0);
       },
       "",
       [](const TempDir& dir) {
         // A file newly created by root belongs to root, so the owner and group have to be handed
         // on to the replacement.
         struct stat st {};
         ASSERT_EQ(::stat((dir / "a.net").c_str(), &st), 0);
         EXPECT_EQ(st.st_uid, kNobody);
         EXPECT_EQ(st.st_gid, kNobody);
         EXPECT_EQ(dir.Read("a.net"), kNew);
       }},
      {"temporary files of older saves", false,
       [](const TempDir& dir) {
         // Only the first of the three may go: its process has ended. The other two must outlive
         // the save.
         dir.Write(TempName(EndedProcess()), kOld);
         dir.Write(TempName(::getpid()), kOld);   // a running program's
         dir.Write(".morvaldeen-0-0.tmp", kOld);  // no program's at all
       },
       "",
       [](const TempDir& dir) {
         EXPECT_EQ(dir.Names(),
                   (std::set<std::string>{"a.net", TempName(::getpid()), ".morvaldeen-0-0.tmp"}));
         EXPECT_EQ(dir.Read("a.net"), kNew);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asRoot && ::geteuid() != 0) continue;  // only root gives files away
    // Both levels are opened up, since an unprivileged save has to pass through the root to write
    // in the path below it.
    TempDir dir;
    ::chmod(dir.root.c_str(), 0777);
    ::chmod(dir.path.c_str(), 0777);
    const mode_t mask = ::umask(0);  // what root arranges, nobody may write
    c.arrange(dir);
    ::umask(mask);
    Disk disk(dir.path);
    // Run as root, the read-only and closed-folder cases would meet no permission error, hence the
    // switch of user for them.
    EXPECT_EQ(c.asRoot ? SaveOutcome(disk, "a.net", kNew)
                       : test::AsUnprivileged([&] { return SaveOutcome(disk, "a.net", kNew); }),
              c.refusal);
    c.check(dir);
  }
}

// On a network share the process id in a leftover's name may be that of a
// program on another host, saving at this moment: a save here leaves a
// fresh one alone (that save would fail without its temporary file) and
// removes one an hour old.
TEST(SaveWholeFile, OnAShareLeavesAnotherHostsSaveAlone) {
  struct ShareDisk : Disk {
    using Disk::Disk;
    bool Shared(const std::string&) override { return true; }
  };
  TempDir dir;
  const std::string fresh = TempName(EndedProcess());
  // Both ids belong to ended processes, so on a local disk both files would be removed; here only
  // age separates them. The different counter, 1 against 0, keeps the names distinct even if the
  // system reuses an id.
  const std::string aged = ".morvaldeen-" + std::to_string(EndedProcess()) + "-1.tmp";
  dir.Write(fresh, kOld);
  dir.Write(aged, kOld);
  // Access and modification times go back 3700 seconds, 100 past the hour, so the file is clearly
  // over the limit.
  const timespec times[2] = {{std::time(nullptr) - 3700, 0}, {std::time(nullptr) - 3700, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / aged).c_str(), times, 0), 0);
  ShareDisk disk(dir.path);
  SaveWholeFile(disk, "a.net", kNew);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net", fresh}));
}

// The same for a directory the user may not write to (root writes anyway).
TEST(SaveWholeFile, UnwritableDirectory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
  TempDir dir;
  // Written before the directory is closed. Mode 0500 still allows listing and reading, which the
  // checks after the failed save depend on.
  dir.Write("a.net", kOld);
  ::chmod(dir.path.c_str(), 0500);
  Disk disk(dir.path);
  EXPECT_THROW(SaveWholeFile(disk, "a.net", kNew), RunTimeFailure);
  EXPECT_EQ(dir.Read("a.net"), kOld);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net"}));
}

TEST(ReadWholeFile, RefusesWhatIsNotAPlainFile) {
  TempDir dir;
  Disk disk(dir.path);
  dir.Write("a.net", kOld);
  EXPECT_EQ(ReadWholeFile(disk, "a.net"), kOld);
  EXPECT_THROW(ReadWholeFile(disk, "missing.net"), FileNotFound);
  std::filesystem::create_directory(dir / "d.net");
  EXPECT_THROW(ReadWholeFile(disk, "d.net"), RunTimeFailure);
  // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would stall
  // the test here.
  ASSERT_EQ(::mkfifo((dir / "f.net").c_str(), 0600), 0);
  EXPECT_THROW(ReadWholeFile(disk, "f.net"), RunTimeFailure);  // and does not hang
  // 1,048,577 bytes, one more than 1 MiB: refused outright, not returned cut short.
  dir.Write("big.net", std::string((1 << 20) + 1, '0'));
  EXPECT_THROW(ReadWholeFile(disk, "big.net"), RunTimeFailure);
  EXPECT_THROW(ReadWholeFile(disk, "../a.net"), RunTimeFailure);
}

}  // namespace
}  // namespace mv

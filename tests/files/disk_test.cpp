#include "files/disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/faulty_disk.h"
#include "files/temp_dir.h"
#include "shell/failure.h"

namespace mv {
namespace {

using test::Fault;
using test::FaultyDisk;
using test::TempDir;

const std::string kOld = "the old file\r\n";
const std::string kNew(3000, 'n');

TEST(SaveWholeFile, CreatesThenReplacesKeepingTheMode) {
  TempDir dir;
  Disk disk(dir.path);
  const mode_t mask = ::umask(022);
  ::umask(mask);
  SaveWholeFile(disk, "a.net", kOld);
  EXPECT_EQ(dir.Read("a.net"), kOld);
  EXPECT_EQ(dir.Mode("a.net"), 0666 & ~mask);

  ::chmod((dir / "a.net").c_str(), 0640);
  SaveWholeFile(disk, "a.net", kNew);
  EXPECT_EQ(dir.Read("a.net"), kNew);
  EXPECT_EQ(dir.Mode("a.net"), 0640u);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net"}));
}

TEST(SaveWholeFile, AFailureAtAnyStepLeavesTheOldFile) {
  for (Fault fault : {Fault::OpenTemp, Fault::WritePartWay, Fault::WriteNothing, Fault::Fchmod,
                      Fault::Fsync, Fault::Close, Fault::Rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    TempDir dir;
    dir.Write("a.net", kOld);
    FaultyDisk disk(dir.path, fault);
    EXPECT_THROW(SaveWholeFile(disk, "a.net", kNew), RunTimeFailure);
    EXPECT_EQ(dir.Read("a.net"), kOld);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.net"}));  // no temporary file left
  }
}

TEST(SaveWholeFile, RefusesADirectoryAndNamesOutsideTheDirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir / "d.net");
  std::filesystem::create_directory(dir / "sub");
  Disk disk(dir / "sub");
  std::filesystem::create_directory(dir / "sub/d.net");
  EXPECT_THROW(SaveWholeFile(disk, "d.net", kNew), RunTimeFailure);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "sub/d.net"));
  for (const std::string& name :
       {std::string("../x.net"), std::string("/tmp/x.net"), std::string("x\0.net", 6)})
    EXPECT_THROW(SaveWholeFile(disk, name, kNew), RunTimeFailure) << name;
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"d.net", "sub"}));
  EXPECT_EQ(std::set<std::string>({"d.net"}), dir.Names("sub"));
}

// The same for a directory the user may not write to (root writes anyway).
TEST(SaveWholeFile, UnwritableDirectory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
  TempDir dir;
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
  ASSERT_EQ(::mkfifo((dir / "f.net").c_str(), 0600), 0);
  EXPECT_THROW(ReadWholeFile(disk, "f.net"), RunTimeFailure);  // and does not hang
  dir.Write("big.net", std::string((1 << 20) + 1, '0'));
  EXPECT_THROW(ReadWholeFile(disk, "big.net"), RunTimeFailure);
  EXPECT_THROW(ReadWholeFile(disk, "../a.net"), RunTimeFailure);
}

}  // namespace
}  // namespace mv

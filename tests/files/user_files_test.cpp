// The settings file and the recovery files, on folders of the test's own.
#include "storage/user_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "files/temp_dir.h"
#include "shell/failure.h"
#include "storage/net_format.h"
#include "storage/settings_file.h"
#include "support/sample_sales.h"

namespace mv {
namespace {

using test::TempDir;

// Checks the settings text, the recovery text and the UserFiles object that keeps both on disk.
// The text tests work on strings alone, writing a record and reading it back or feeding in damaged
// lines. The UserFiles tests each make a folder of their own and put several UserFiles objects on
// it, one after another for a restart or side by side for programs running together. Faults in the
// folders are looked for in TakeNotes, as the object goes on working without the feature.
UserFolders FoldersIn(const TempDir& dir) {
  return {dir / "config/morvaldeen", dir / "state/morvaldeen", {}};
}

Settings Changed() {
  Settings s;
  s.TitleBuyerRate1 = 3.25f;
  s.TitleBuyerRate2 = 0.1f;
  s.TitleBuyerRate3 = 2;
  s.TitleBuyerRate4 = 1e7f;
  s.TitleOwnerRate1 = 4.125f;
  s.TitleOwnerRate2 = 3.3333333f;
  s.TitleOwnerRate3 = 0;
  s.TitleOwnerRate4 = 1.75f;
  s.TitleBinderFee = 30.5f;
  s.PrinterType = 2;
  s.MonochromeSetting = 1;
  return s;
}

TEST(SettingsText, EveryValueComesBackExactly) {
  // Both an absent printer and one with blanks and a leading bar have to survive; absent must not
  // come back as an empty string.
  for (const std::optional<std::string>& printer :
       {std::optional<std::string>{}, std::optional<std::string>{"|lp -d desk -o raw -"}}) {
    Settings read;
    std::optional<std::string> readPrinter;
    EXPECT_TRUE(ReadSettingsText(WriteSettingsText(Changed(), printer), read, readPrinter).empty());
    EXPECT_EQ(read, Changed());
    EXPECT_EQ(readPrinter, printer);
  }
}

// Each damaged line gives one report and keeps its start value; the lines
// around it are read.
TEST(SettingsText, DamagedLinesKeepTheirStartValues) {
  const std::string text =
      "# a comment\n"
      "title_buyer_rate_1 = 3.5\n"
      "\n"
      "title_buyer_rate_2 = abc\n"
      "printer_type = 1.5\n"
      "colours please\n"
      "font = big\n"
      "monochrome=1\r\n"
      "title_binder_fee = 12e1x\n"
      "printer = text:out.txt\n";
  Settings s;
  std::optional<std::string> printer;
  const std::vector<std::string> reports = ReadSettingsText(text, s, printer);
  const std::vector<std::string> expected = {
      "settings line 4: not a number; the start value is used",
      "settings line 5: not a whole number; the start value is used",
      "settings line 6: not a \"name = value\" line; it is left out",
      "settings line 7: no such setting; the line is left out",
      "settings line 9: not a number; the start value is used",
  };
  EXPECT_EQ(reports, expected);
  // Comparing whole records shows that the damaged lines changed nothing: apart from the two good
  // lines, each setting still has its default.
  Settings want;
  want.TitleBuyerRate1 = 3.5f;
  want.MonochromeSetting = 1;
  EXPECT_EQ(s, want);
  EXPECT_EQ(printer, "text:out.txt");
}

TEST(UserFiles, SettingsKeptAndReadAgain) {
  TempDir dir;
  {
    UserFiles first(FoldersIn(dir));
    EXPECT_EQ(first.StartSettings(), Settings{});  // no file yet
    first.SaveSettings(Settings{}, Changed());
    EXPECT_TRUE(first.TakeNotes().empty());
  }
  EXPECT_EQ(dir.Mode("config/morvaldeen"), 0700u);
  UserFiles again(FoldersIn(dir));
  EXPECT_EQ(again.StartSettings(), Changed());
  EXPECT_TRUE(again.TakeNotes().empty());

  // A damaged file: one note for the first bad line, and how many more.
  dir.Write("config/morvaldeen/settings",
            "monochrome = x\nprinter_type = y\ntitle_binder_fee = 9\n");
  UserFiles damaged(FoldersIn(dir));
  EXPECT_EQ(damaged.TakeNotes(), std::vector<std::string>{"settings line 1: not a whole number; "
                                                          "the start value is used (1 more)"});
  EXPECT_EQ(damaged.StartSettings().TitleBinderFee, 9.0f);
  EXPECT_EQ(damaged.StartSettings().MonochromeSetting, 0);
}

// What a start reads, and what a set-up change writes into the file as it
// is on disk now: only the changed line, every other line kept as written.
TEST(SettingsText, StartReadsAndSetUpRewritesOnlyItsLine) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> reports;
    float rate1;
  };
  const Case reads[] = {
      {"a byte-order mark", "\xEF\xBB\xBFtitle_buyer_rate_1 = 3.5\n", {}, 3.5f},
      {"inf",
       "title_buyer_rate_1 = inf\n",
       {"settings line 1: not a number; the start value is used"},
       3},
      {"nan",
       "title_buyer_rate_1 = nan\n",
       {"settings line 1: not a number; the start value is used"},
       3},
      {"too large for the rate table",
       "title_buyer_rate_1 = 1e37\n",
       {"settings line 1: not a rate the set-up menu takes (0 to 10000000); the start value is "
        "used"},
       3},
      {"a lock younger than an hour",
       "lock_hours = 0\n",
       {"settings line 1: not a number of hours (1 or more); the start value is used"},
       3},
      {"negative",
       "title_buyer_rate_1 = -1\n",
       {"settings line 1: not a rate the set-up menu takes (0 to 10000000); the start value is "
        "used"},
       3},
  };
  for (const Case& c : reads) {
    Settings s;
    std::optional<std::string> printer;
    EXPECT_EQ(ReadSettingsText(c.text, s, printer), c.reports) << c.name;
    EXPECT_EQ(s.TitleBuyerRate1, c.rate1) << c.name;
  }

  Settings before, after;
  after.MonochromeSetting = 1;
  const std::vector<SettingsChange> changes = SettingsChanges(before, after);
  ASSERT_EQ(changes.size(), 1u);
  struct Write {
    const char* name;
    std::string onDisk, written;
  };
  const Write writes[] = {
      {"another program's rate and a hand's comment stay",
       "# mine\ntitle_buyer_rate_1 = 4\nmonochrome = 0\nfont = big\ntitle_owner_rate_1 = x\n",
       "# mine\ntitle_buyer_rate_1 = 4\nmonochrome = 1\nfont = big\ntitle_owner_rate_1 = x\n"},
      {"the last line of a name is the one read", "monochrome = 0\r\nmonochrome = 0\r\n",
       "monochrome = 0\r\nmonochrome = 1\r\n"},
      {"a missing line is added", "\xEF\xBB\xBFprinter_type = 2",
       "\xEF\xBB\xBFprinter_type = 2\nmonochrome = 1\n"},
  };
  for (const Write& w : writes)
    EXPECT_EQ(UpdateSettingsText(w.onDisk, changes), w.written) << w.name;
  // No file yet: the whole commented file, with the change.
  Settings read;
  std::optional<std::string> printer;
  EXPECT_TRUE(ReadSettingsText(UpdateSettingsText("", changes), read, printer).empty());
  EXPECT_EQ(read, after);
}

// Two programs: B, started before A changed monochrome, changes a rate; A's
// change stays.
TEST(UserFiles, ASetUpChangeKeepsWhatAnotherProgramWrote) {
  TempDir dir;
  UserFiles a(FoldersIn(dir)), b(FoldersIn(dir));
  Settings mono;
  mono.MonochromeSetting = 1;
  a.SaveSettings(Settings{}, mono);
  Settings rate;
  rate.TitleBinderFee = 40;
  b.SaveSettings(Settings{}, rate);
  UserFiles later(FoldersIn(dir));
  EXPECT_EQ(later.StartSettings().MonochromeSetting, 1);
  EXPECT_EQ(later.StartSettings().TitleBinderFee, 40.0f);
  // A settings file too large to be one says so.
  dir.Write("config/morvaldeen/settings", std::string(2 << 20, '#'));
  UserFiles huge(FoldersIn(dir));
  const std::vector<std::string> notes = huge.TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("too large for a settings file"), std::string::npos) << notes[0];
}

// A set-up change that cannot be kept says so once; after one that was
// kept, the next failure says so again.
TEST(UserFiles, SettingsNotKeptIsSaidAgainAfterAChangeWasKept) {
  TempDir dir;
  UserFiles files(FoldersIn(dir));
  const std::string settings = dir / "config/morvaldeen/settings";
  auto change = [&](float fee) {
    Settings s;
    s.TitleBinderFee = fee;
    files.SaveSettings(Settings{}, s);
    return files.TakeNotes().size();
  };
  std::filesystem::create_directories(settings);  // a folder where the file goes
  EXPECT_EQ(change(30), 1u);
  EXPECT_EQ(change(31), 0u);
  std::filesystem::remove(settings);
  EXPECT_EQ(change(32), 0u);
  std::filesystem::remove(settings);
  std::filesystem::create_directory(settings);
  EXPECT_EQ(change(33), 1u);
}

// A folder that cannot be made: the program goes on, with one note each.
TEST(UserFiles, FoldersThatCannotBeMadeTurnTheFeaturesOff) {
  TempDir dir;
  dir.Write("config", "a file where the folder would go");
  dir.Write("state", "a file where the folder would go");
  UserFiles files(FoldersIn(dir));
  files.SaveSettings(Settings{}, Changed());
  files.SaveSettings(Settings{}, Changed());
  files.StartAutosave();
  EXPECT_FALSE(files.AutosaveOn());
  EXPECT_FALSE(files.WriteRecovery(test::FilledWorksheet(), ""));
  const std::vector<std::string> notes = files.TakeNotes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].rfind("Settings are not kept: cannot make " + dir / "config", 0), 0u)
      << notes[0];
  EXPECT_EQ(notes[1].rfind("Autosave is off: cannot make " + dir / "state", 0), 0u) << notes[1];
}

TEST(UserFiles, ReadOnlyStateFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  ::mkdir((dir / "state").c_str(), 0700);
  ::mkdir((dir / "state/morvaldeen").c_str(), 0500);
  UserFiles files(FoldersIn(dir));
  files.StartAutosave();
  EXPECT_FALSE(files.AutosaveOn());
  const std::vector<std::string> notes = files.TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].rfind("Autosave is off: cannot write", 0), 0u) << notes[0];
}

// A lock that cannot be linked to any of its names (all taken here; a file
// system without hard links does the same): autosave is off, and the locked
// file made for the link does not stay behind, at this start or a retry.
TEST(UserFiles, ALockThatCannotBeLinkedLeavesNothingBehind) {
  TempDir dir;
  ::mkdir((dir / "state").c_str(), 0700);
  ::mkdir((dir / "state/morvaldeen").c_str(), 0700);
  const std::string pid = std::to_string(::getpid());
  for (int n = 0; n <= 100; ++n)
    dir.Write(
        "state/morvaldeen/recovery-" + pid + (n == 0 ? "" : "-" + std::to_string(n)) + ".lock", "");
  const std::set<std::string> before = dir.Names("state/morvaldeen");
  UserFiles files(FoldersIn(dir));
  files.StartAutosave();
  EXPECT_FALSE(files.AutosaveOn());
  EXPECT_FALSE(files.WriteRecovery(test::FilledWorksheet(), ""));
  EXPECT_EQ(dir.Names("state/morvaldeen"), before);
}

TEST(RecoveryText, HeaderAndRecordComeBack) {
  Worksheet ws = test::FilledWorksheet();
  ws.BuyerName = "SMITH, JOHN";
  for (const char* file : {"", "smith \"2\"", "a,b"}) {
    for (bool unsaved : {true, false}) {
      Recoverable r;
      EXPECT_EQ(ReadRecoveryText(WriteRecoveryText(ws, file, unsaved, 1798108500), r), unsaved);
      EXPECT_EQ(r.sheetFile, file);
      EXPECT_EQ(r.time, 1798108500);
      EXPECT_NO_THROW(ReadRecoveryText(WriteRecoveryText(ws, file, unsaved, 253402300799), r));
      EXPECT_EQ(WriteNetSheet(r.ws), WriteNetSheet(ws));
    }
  }
  const std::string good = WriteRecoveryText(ws, "x", true, 5);
  for (const std::string& bad :
       {std::string(), good.substr(0, good.size() / 2),
        "MORVALDEEN RECOVERY 1,5,maybe,\"x\"\r\n" + good.substr(good.find('\n') + 1),
        good.substr(good.find('\n') + 1),
        // times no clock gives
        "MORVALDEEN RECOVERY 1,99999999999999999999,unsaved,\"x\"\r\n" +
            good.substr(good.find('\n') + 1),
        "MORVALDEEN RECOVERY 1,253402300800,unsaved,\"x\"\r\n" + good.substr(good.find('\n') + 1),
        "MORVALDEEN RECOVERY 1,-1,unsaved,\"x\"\r\n" + good.substr(good.find('\n') + 1)}) {
    Recoverable r;
    EXPECT_THROW(ReadRecoveryText(bad, r), Failure);
  }
}

// Two programs keep separate files; a file is offered only once its
// program has gone, and only when it holds unsaved work.
TEST(UserFiles, RecoveryFilesOfProgramsThatHaveGone) {
  TempDir dir;
  Worksheet ws = test::FilledWorksheet();
  // Held by pointer so that the test can end this program while the others stay.
  auto running = std::make_unique<UserFiles>(FoldersIn(dir));
  UserFiles other(FoldersIn(dir));
  running->StartAutosave();
  other.StartAutosave();
  ASSERT_TRUE(running->AutosaveOn());
  ASSERT_NE(running->RecoveryName(), other.RecoveryName());
  EXPECT_EQ(dir.Mode("state/morvaldeen"), 0700u);
  EXPECT_TRUE(running->RecoveryDiffers(ws, "smith"));
  ASSERT_TRUE(running->WriteRecovery(ws, "smith"));
  EXPECT_FALSE(running->RecoveryDiffers(ws, "smith"));
  // The sheet's name counts as well as the record: the same worksheet under another name is a
  // difference.
  EXPECT_TRUE(running->RecoveryDiffers(ws, "jones"));
  ASSERT_TRUE(other.WriteRecovery(ws, ""));
  const std::string name = running->RecoveryName();

  {
    // This object is gone before the later search, so it cannot hold a claim on the files then.
    UserFiles next(FoldersIn(dir));
    EXPECT_TRUE(next.FindRecoverable().empty());  // both still run
  }
  running.reset();  // ends without tidying up, as a killed program does
  UserFiles next(FoldersIn(dir));
  const std::vector<Recoverable> found = next.FindRecoverable();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].stem + ".net", name);
  EXPECT_EQ(found[0].sheetFile, "smith");
  EXPECT_EQ(found[0].ws.SalesPrice, ws.SalesPrice);
  // While one program offers it, another does not.
  UserFiles third(FoldersIn(dir));
  EXPECT_TRUE(third.FindRecoverable().empty());
  // Drop ends the offer and removes the file.
  next.Drop(found[0]);
  EXPECT_EQ(dir.Names("state/morvaldeen").count(name), 0u);

  // A program that ends with nothing unsaved leaves nothing behind.
  other.RemoveRecovery();
  other.EndAutosave(false);
  // An empty folder means that no lock files are left either.
  EXPECT_TRUE(dir.Names("state/morvaldeen").empty());
}

// Of two worksheets left behind, the newer is offered first, whatever the
// order of their names.
TEST(UserFiles, NewerRecoveryFileFirst) {
  TempDir dir;
  ::mkdir((dir / "state").c_str(), 0700);
  ::mkdir((dir / "state/morvaldeen").c_str(), 0700);
  Worksheet older = test::FilledWorksheet(), newer = older;
  older.BuyerName = "OLDER";
  newer.BuyerName = "NEWER";
  dir.Write("state/morvaldeen/recovery-1.net", WriteRecoveryText(older, "", true, 1798108500));
  dir.Write("state/morvaldeen/recovery-2.net", WriteRecoveryText(newer, "", true, 1798108560));
  UserFiles files(FoldersIn(dir));
  const std::vector<Recoverable> found = files.FindRecoverable();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].ws.BuyerName, "NEWER");
  EXPECT_EQ(found[1].ws.BuyerName, "OLDER");
}

TEST(UserFiles, DamagedAndSavedRecoveryFiles) {
  TempDir dir;
  ::mkdir((dir / "state").c_str(), 0700);
  ::mkdir((dir / "state/morvaldeen").c_str(), 0700);
  dir.Write("state/morvaldeen/recovery-1.net", "not a recovery file");
  dir.Write("state/morvaldeen/recovery-2.net",
            WriteRecoveryText(test::FilledWorksheet(), "", false, 1));
  dir.Write("state/morvaldeen/recovery-3.lock", "");
  UserFiles files(FoldersIn(dir));
  EXPECT_TRUE(files.FindRecoverable().empty());
  EXPECT_EQ(dir.Names("state/morvaldeen"), std::set<std::string>{"recovery-1.damaged"});
  EXPECT_EQ(dir.Read("state/morvaldeen/recovery-1.damaged"), "not a recovery file");
  const std::vector<std::string> notes = files.TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "Damaged recovery file moved to recovery-1.damaged (no recovery header)");

  // Where it cannot be moved aside, the note does not say it was.
  dir.Write("state/morvaldeen/recovery-4.net", "not a recovery file");
  std::filesystem::create_directories(dir / "state/morvaldeen/recovery-4.damaged/in");
  UserFiles again(FoldersIn(dir));
  EXPECT_TRUE(again.FindRecoverable().empty());
  EXPECT_EQ(dir.Read("state/morvaldeen/recovery-4.net"), "not a recovery file");
  const std::vector<std::string> stuck = again.TakeNotes();
  ASSERT_EQ(stuck.size(), 1u);
  EXPECT_EQ(stuck[0].rfind("Damaged recovery file recovery-4.net (no recovery header) cannot be "
                           "moved to recovery-4.damaged: ",
                           0),
            0u)
      << stuck[0];
}

}  // namespace
}  // namespace mv

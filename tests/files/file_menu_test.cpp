#include "files/file_menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "files/files_session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::Fault;
using test::FilesSession;
using test::RowUtf8;

std::string B(int n) {
  return std::string(n, ' ');
}

// Exactly one such beep is asked for, so a failure that reached the trap twice would not pass.
bool TrapBeeped(const TestConsole& con) {
  return std::count(con.beeps.begin(), con.beeps.end(), BeepRecord{2500, 2}) == 1;
}

// The line row 24 showed under the trap's message, without its blanks.
std::string ToldLine(const TestConsole& con) {
  // Takes the first pause whose row 23 carries the trap's message. A blank row 24 comes back as
  // "", which stays distinct from "(no trap)".
  for (const ScreenModel& shot : con.pauseShots) {
    if (shot.Text(23, 25, 37) != "         Invalid Entry Try Again     ") continue;
    std::string line = shot.Text(24);
    line.erase(line.find_last_not_of(' ') + 1);
    return line.erase(0, line.find_first_not_of(' '));
  }
  return "(no trap)";
}

// "\x82" is é in code page 437, so the record holds a byte outside ASCII. Tests compare records
// through WriteNetSheet, which covers the fields that go into the file.
Worksheet Sample() {
  Worksheet ws;
  ws.BuyerName = "SMITH, JOHN";
  ws.SellerName = "REN\x82";
  ws.SalesPrice = 250000.55f;
  ws.TermYears = 30;
  ws.ReservedText[4] = "kept";
  return ws;
}

TEST(FileMenu, BarThenAnyOtherAnswerLeaves) {
  FilesSession s;
  EXPECT_FALSE(s.Run(FileMenu));
  EXPECT_EQ(RowUtf8(s.con.Screen(), 23), B(20) + "◄S► Save File  ◄O► Open File ◄Q► Quit" + B(23));
  // The bar starts at column 21 with the arrow, so column 22 is the letter S.
  EXPECT_EQ(ColoursAt(s.con.Screen(), 23, 22), test::kBright);
  EXPECT_EQ(s.con.Screen().Col(), 60);
  EXPECT_TRUE(s.con.Screen().CursorVisible());

  // "save" leaves just as Q does: the answer is compared whole, not by its first letter.
  for (const char* answer : {"Q\r", "\r", "save\r"}) {
    FilesSession q(answer);
    EXPECT_TRUE(q.Run(FileMenu));
    // 19 + 44 + 17 = 80 blanks, so the whole row is cleared.
    EXPECT_EQ(q.con.Row(23), B(19) + B(44) + B(17)) << answer;
    EXPECT_TRUE(q.dir.Names().empty());
  }
}

TEST(SaveNetSheet, WritesTheFileWithItsMessage) {
  FilesSession s("s\rSMITH HOUSE\r");
  s.app.ws = Sample();
  EXPECT_TRUE(s.Run(FileMenu));
  EXPECT_EQ(s.dir.Read("SMITH HOUSE.net"), WriteNetSheet(Sample()));
  // The name is kept as typed, while the file on disk gets ".net" added.
  EXPECT_EQ(s.app.NetFileName, "SMITH HOUSE");
  EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{2000, 3}}));
  EXPECT_EQ(s.con.pauses, (std::vector<double>{2}));
  // Row 24's text is 23 columns wide, which leaves 57 blanks: 28 before it and 29 after.
  const ScreenModel& shot = s.con.pauseShots.at(0);
  EXPECT_EQ(shot.Text(23, 25, 30), "         SAVING FILE          ");
  EXPECT_EQ(ColoursAt(shot, 23, 40), (test::Colours{7, 4}));
  // Row 24 says where the work went for as long as the message shows.
  EXPECT_EQ(shot.Text(24), B(28) + " Saved SMITH HOUSE.net " + B(29));
  EXPECT_EQ(ColoursAt(shot, 24, 40), test::kStatus);
  EXPECT_EQ(s.con.Row(23), B(80));
  EXPECT_EQ(s.con.Row(24), B(80));
  EXPECT_EQ(s.app.ws.BuyerName, "SMITH, JOHN");
}

TEST(SaveNetSheet, PromptAndQuit) {
  FilesSession s("");
  EXPECT_FALSE(s.Run(SaveNetSheet));
  EXPECT_EQ(RowUtf8(s.con.Screen(), 23), B(19) + "        Enter File Name ◄Q► Quit " + B(28));
  // The prompt fills columns 20 to 52, so typing starts at 53.
  EXPECT_EQ(s.con.Screen().Col(), 53);

  // Only the whole line Q or q quits; "Q " names a file.
  const struct {
    const char* keys;
    // The one file expected afterwards, or nullptr when the answer quits and nothing may be
    // written.
    const char* file;
  } cases[] = {{"q\r", nullptr}, {"Q\r", nullptr}, {"Q \r", "Q .net"}, {"qq\r", "qq.net"}};
  for (const auto& c : cases) {
    FilesSession q(c.keys);
    EXPECT_TRUE(q.Run(SaveNetSheet)) << c.keys;
    EXPECT_EQ(q.dir.Names(), c.file ? std::set<std::string>{c.file} : std::set<std::string>{})
        << c.keys;
    EXPECT_EQ(q.con.Row(23), B(80));
  }
}

TEST(SaveNetSheet, OverwriteQuestion) {
  {
    FilesSession s("A\r");
    s.dir.Write("A.net", "old");
    EXPECT_FALSE(s.Run(SaveNetSheet));
    EXPECT_EQ(RowUtf8(s.con.Screen(), 23),
              B(9) + "             File Exists  ◄ENTER► Overwrite ◄Q► Quit          " + B(9));
  }
  // Q or ESC keeps the old file, any other key overwrites; the name is
  // found in any case (A.NET for a).
  // Keys typed ahead of the question are dropped: the name's ENTER typed
  // twice does not overwrite.
  const struct {
    std::string typedAhead, keys;
    bool overwritten;
  } cases[] = {{"", "A\rX", true},
               {"", "A\r\r", true},
               {"", "a\r\r", true},
               {"", "A\rq", false},
               {"", "a\rQ", false},
               {"", "A\r\x1b", false},
               {"", "A\r" + keys::kUp, true},
               {"A\r\r", "Q", false},
               {"A\r\rq", "\r", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typedAhead);
    FilesSession s(c.keys);
    s.con.TypeAhead(c.typedAhead);
    s.dir.Write("A.NET", "old");
    s.app.ws = Sample();
    EXPECT_TRUE(s.Run(SaveNetSheet));
    EXPECT_EQ(s.dir.Read("A.NET"), c.overwritten ? WriteNetSheet(Sample()) : "old") << c.keys;
    EXPECT_EQ(s.dir.Names(), std::set<std::string>{"A.NET"}) << c.keys;
  }
}

// A failed save goes to the trap, which keeps the worksheet; the old file
// is untouched and no temporary file is left.
// The trap's message has a line under it that says why.
TEST(SaveNetSheet, FailuresKeepTheFileAndTheWorksheet) {
  // The reason follows from the errno that FaultyDisk sets: EACCES, ENOSPC and EIO have wordings
  // of their own, while EXDEV from Rename shows the general error text.
  const struct {
    Fault fault;
    const char* told;
  } cases[] = {
      {Fault::OpenTemp,
       "Cannot save A.net: the folder may not be written; the old file is unchanged"},
      {Fault::WritePartWay, "Cannot save A.net: the disk is full; the old file is unchanged"},
      {Fault::Fsync, "Cannot save A.net: the disk reported an error; the old file is unchanged"},
      {Fault::Rename, "Cannot save A.net: invalid cross-device link; the old file is unchanged"},
  };
  for (const auto& [fault, told] : cases) {
    // F and S lead from the worksheet to the save, A names the file and Enter agrees to overwrite.
    // The closing Q is read only if the trap returns to the worksheet, which is what KeysLeft() ==
    // 0 proves.
    FilesSession s("F\rS\rA\r\rQ\r");
    s.disk.Break(fault);
    s.dir.Write("A.net", "old");
    s.app.ws = Sample();
    s.Run([](App& app) { RunTrapped(app, true, RunWorksheet); });
    EXPECT_EQ(s.con.KeysLeft(), 0u);
    EXPECT_EQ(s.dir.Read("A.net"), "old");
    EXPECT_EQ(s.dir.Names(), std::set<std::string>{"A.net"});
    EXPECT_EQ(s.app.ws.BuyerName, "SMITH, JOHN");
    EXPECT_TRUE(TrapBeeped(s.con));
    EXPECT_EQ(ToldLine(s.con), told);
    for (const ScreenModel& shot : s.con.pauseShots)  // nothing said saved that was not
      EXPECT_NE(shot.Text(23, 25, 30), "         SAVING FILE          ");
  }
}

TEST(SaveNetSheet, NameWithASlashIsRefused) {
  for (const char* name : {"../x", "sub/x", "/x"}) {
    // The keys are typed after construction because the absolute name needs this session's own
    // directory.
    FilesSession s;
    // An absolute name inside the test's own tree.
    s.con.Type((name[0] == '/' ? s.dir.root + name : std::string(name)) + "\r");
    // "sub" has to exist, or "sub/x" could fail merely because its folder is missing.
    std::filesystem::create_directory(s.dir / "sub");
    EXPECT_THROW(s.Run(SaveNetSheet), RunTimeFailure) << name;
    EXPECT_EQ(s.dir.Names(), std::set<std::string>{"sub"});
    EXPECT_TRUE(s.dir.Names("sub").empty());
    EXPECT_FALSE(std::filesystem::exists(s.dir / "../x.net"));
  }
}

TEST(OpenNetSheet, ListsThenReadsTheNamedFile) {
  FilesSession s("");
  s.Keep("SMITH.net", Sample());
  EXPECT_FALSE(s.Run(OpenNetSheet));
  // The folder and the free space are the fixed values FaultyDisk reports, so the whole screen can
  // be compared as text. The prompt lands on row 23: five rows of listing, then 17 empty ones.
  EXPECT_EQ(test::Shown(s.con.Screen()),
            "                             NET SHEET FILE NAMES\n"
            "\n"
            "/home/agent/sheets\n"
            "SMITH   .net\n"
            " 1234567 Bytes free\n" +
                std::string(17, '\n') +
                "                           Enter File Name ◄Q► Quit\n\n\n");

  // A name that is not there: the message on an empty screen, then the
  // prompt again; a name in another case finds the file.
  FilesSession o("JONES\rsmith\r");
  o.Keep("SMITH.net", Sample());
  // Sample leaves this field at its default, so a 7 that survives the load shows that opening a
  // file does not touch it.
  o.app.ws.PaymentPrincipal = 7;
  EXPECT_TRUE(o.Run(OpenNetSheet));
  ASSERT_EQ(o.con.pauses, (std::vector<double>{2, 2}));
  const ScreenModel& missing = o.con.pauseShots[0];
  EXPECT_EQ(test::Shown(missing), std::string(22, '\n') + B(24) + "       File Not Found\n\n\n");
  EXPECT_EQ(o.con.pauseShots[1].Text(23, 25, 30), "       RETRIEVING FILE        ");
  // The retrieving message also stands on an otherwise empty screen, with the listing gone.
  EXPECT_EQ(test::Shown(o.con.pauseShots[1]).substr(0, 22), std::string(22, '\n'));
  EXPECT_EQ(WriteNetSheet(o.app.ws), WriteNetSheet(Sample()));
  EXPECT_EQ(o.app.ws.PaymentPrincipal, 7);
  EXPECT_EQ(o.con.Row(23), B(80));
}

// A name with letters the code page lacks, typed as listed: the file is
// opened by its real name, and a save before leaving or under that name
// goes back into it.
TEST(OpenNetSheet, TheListedNameOpensTheRealFile) {
  FilesSession s("zoe\rY");
  s.Keep("ZO\u00cb.net", Sample());
  ASSERT_TRUE(s.Run(OpenNetSheet));
  EXPECT_EQ(WriteNetSheet(s.app.ws), WriteNetSheet(Sample()));
  s.app.mark.kept = s.app.ws;  // as the edit loop's next pass keeps it
  s.app.mark.pending = false;
  s.app.ws.BuyerName = "CHANGED";
  EXPECT_TRUE(s.Run(SaveFirst));
  Worksheet back;
  ReadNetSheet(s.dir.Read("ZO\u00cb.net"), back);
  EXPECT_EQ(back.BuyerName, "CHANGED");
  EXPECT_FALSE(std::filesystem::exists(s.dir / "zoe.net"));

  // Saved under the name as listed: the same file, after the overwrite
  // question.
  FilesSession save("ZOE\r\r");
  save.Keep("ZO\u00cb.net", Sample());
  save.app.ws.BuyerName = "SAVED";
  ASSERT_TRUE(save.Run(SaveNetSheet));
  ReadNetSheet(save.dir.Read("ZO\u00cb.net"), back);
  EXPECT_EQ(back.BuyerName, "SAVED");
  EXPECT_FALSE(std::filesystem::exists(save.dir / "ZOE.net"));
}

TEST(OpenNetSheet, QuitAndNoFiles) {
  FilesSession q("q\r");
  q.Keep("a.net", Sample());
  EXPECT_TRUE(q.Run(OpenNetSheet));
  EXPECT_EQ(q.app.ws.BuyerName, "");
  EXPECT_EQ(test::Shown(q.con.Screen()), std::string(25, '\n'));

  FilesSession none("x\r");
  none.dir.Write("notes.txt", "");
  // With no .net file the listing itself throws, unlike a mistyped name, which only shows a
  // message and asks again.
  EXPECT_THROW(none.Run(OpenNetSheet), FileNotFound);
}

// A file that cannot be read whole leaves the worksheet as it was, through
// the trap and back into the worksheet.
TEST(OpenNetSheet, ABadFileChangesNothing) {
  const std::string good = WriteNetSheet(Sample());
  std::size_t endOfLine4 = 0;
  for (int line = 0; line < 4; ++line) endOfLine4 = good.find("\r\n", endOfLine4) + 2;
  std::string notANumber = good;
  // A letter O takes the place of a zero. The item still begins with the digits 25, so it is
  // refused only if the whole item has to be a number.
  notANumber.replace(notANumber.find("250000.5"), 8, "25O000.5");
  const struct {
    std::string file;
    const char* told;
  } cases[] = {
      {good.substr(0, endOfLine4), "bad.net line 5, item 1 is missing: the file was not opened"},
      {"1E39" + good.substr(good.find(',')),
       "bad.net line 1, item 1 is a number too large to hold: the file was not opened"},
      {good + "junk", "bad.net has more after its last item: the file was not opened"},
      {std::string("\x00\xff\r\n", 4),
       "bad.net line 1, item 1 is not a number: the file was not opened"},
      {notANumber, "bad.net line 5, item 4 is not a number: the file was not opened"},
  };
  for (const auto& [bad, told] : cases) {
    FilesSession s("F\rO\rbad\rQ\r");
    s.dir.Write("bad.net", bad);
    s.app.ws.BuyerName = "MINE";
    s.app.ws.DownPayment = 5;
    s.Run([](App& app) { RunTrapped(app, true, RunWorksheet); });
    EXPECT_EQ(s.con.KeysLeft(), 0u);
    EXPECT_EQ(s.app.ws.BuyerName, "MINE");
    EXPECT_EQ(s.app.ws.DownPayment, 5);
    // The "junk" file holds a good seller name and fails only after its last item, so this stays
    // empty only if nothing is stored before the whole file has passed.
    EXPECT_EQ(s.app.ws.SellerName, "");
    EXPECT_TRUE(TrapBeeped(s.con));
    EXPECT_EQ(ToldLine(s.con), told);
  }
  FilesSession dir("dir\r");
  // A directory counts as an existing name, so this gets past the File Not Found message and fails
  // at the read.
  std::filesystem::create_directory(dir.dir / "dir.net");
  EXPECT_THROW(dir.Run(OpenNetSheet), RunTimeFailure);
  FilesSession slash("../x\r");
  // x.net does exist in the folder, yet "../x" must raise a failure rather than find it or ask
  // again.
  slash.Keep("x.net", Sample());
  EXPECT_THROW(slash.Run(OpenNetSheet), RunTimeFailure);
}

}  // namespace
}  // namespace mv

#include "files/file_list.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/files_session.h"
#include "support/sample_sales.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::FilesSession;

std::string B(int n) {
  return std::string(n, ' ');
}

// Rows 3 on of the listing, as text.
std::string Listing(FilesSession& s) {
  s.app.scr().Clear();
  WriteNetListing(s.app);
  std::string out;
  for (int row = 3; row <= 22; ++row) {
    std::string line = Cp437ToUtf8(s.con.Row(row));
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out.erase(out.find_last_not_of('\n') + 1);
}

TEST(NetListing, EntriesInAnyCaseDirectoriesAndFreeSpace) {
  FilesSession s;
  for (const char* name : {"b.net", "A.NET", "c.Net", "notes.txt", ".hidden.net", "net", "x.netx"})
    s.dir.Write(name, "");
  std::filesystem::create_directory(s.dir / "d.net");
  EXPECT_EQ(Listing(s),
            "/home/agent/sheets\n"
            "A       .NET      b       .net      c       .Net      d       .net<DIR>\n"
            " 1234567 Bytes free");
  // Each entry is 18 columns: a fifth one starts the next row.
  s.dir.Write("e.net", "");
  EXPECT_EQ(Listing(s),
            "/home/agent/sheets\n"
            "A       .NET      b       .net      c       .Net      d       .net<DIR>\n"
            "e       .net\n"
            " 1234567 Bytes free");
}

// The listing tidies what saves of ended programs left (hidden files, never
// listed); a running program's temporary file stays.
TEST(NetListing, RemovesTheTemporaryFilesOfEndedPrograms) {
  FilesSession s;
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = ".morvaldeen-" + std::to_string(ended) + "-3.tmp";
  const std::string live = ".morvaldeen-" + std::to_string(::getpid()) + "-0.tmp";
  for (const std::string& name : {std::string("a.net"), stale, live}) s.dir.Write(name, "");
  EXPECT_EQ(Listing(s), "/home/agent/sheets\na       .net\n 1234567 Bytes free");
  EXPECT_EQ(s.dir.Names(), (std::set<std::string>{"a.net", live}));
}

// A name longer than 8 characters is shown whole, in as many 18-column
// places as it needs; a name with no code-page form for a character shows
// "?" there, and so does a byte that is not UTF-8; one typed with é finds
// its file.
TEST(NetListing, LongAndForeignNames) {
  FilesSession s;
  for (const char* name :
       {"a.net", "a-long-worksheet-name.net", "caf\xc3\xa9.net", "\xe6\x97\xa5.net", "\xc3.net"})
    s.dir.Write(name, "");
  EXPECT_EQ(Listing(s),
            "/home/agent/sheets\n"
            "a-long-worksheet-name.net           a       .net      café    .net\n"
            "?       .net      ?       .net\n"  // not a code-page character; not UTF-8
            " 1234567 Bytes free");
  EXPECT_TRUE(FileExists(s.app, "caf\x82.net"));
  EXPECT_EQ(FindEntry(s.disk, "A-LONG-WORKSHEET-NAME.NET"), "a-long-worksheet-name.net");
  EXPECT_EQ(FindEntry(s.disk, "b.net"), std::nullopt);

  // A name wider than the screen goes on over the rows below, whole rows to
  // itself, and the next entry starts a row of its own.
  FilesSession wide;
  const std::string huge = std::string(90, 'w') + "-" + std::string(60, 'x');
  for (const std::string& name : {std::string("a.net"), huge + ".net", std::string("z.net")})
    wide.dir.Write(name, "");
  EXPECT_EQ(Listing(wide),
            "/home/agent/sheets\n"
            "a       .net\n" +
                huge.substr(0, 80) + "\n" + huge.substr(80) + ".net\n" +
                "z       .net\n"
                " 1234567 Bytes free");
}

TEST(NetListing, ManyFilesStopAboveThePrompt) {
  FilesSession s;
  for (int i = 0; i < 80; ++i) s.dir.Write("f" + std::to_string(100 + i) + ".net", "");
  const std::string shown = Listing(s);
  EXPECT_EQ(Cp437ToUtf8(s.con.Row(21)).substr(0, 12), "f168    .net");
  EXPECT_EQ(shown.substr(shown.rfind('\n') + 1), " 1234567 Bytes free   (8 more not shown)");
  EXPECT_EQ(s.con.Row(23), B(80));
}

TEST(NetListing, NothingMatchesIsFileNotFound) {
  FilesSession s;
  s.dir.Write("a.txt", "");
  EXPECT_THROW(WriteNetListing(s.app), FileNotFound);
}

// Case: the exact name first, then one that differs in case, preferring the
// one whose name before the extension is as typed.
TEST(FileExists, MatchesAsTypedThenInAnyCase) {
  FilesSession s;
  s.dir.Write("Smith.NET", "");
  s.dir.Write("smith.net", "");
  s.dir.Write("JONES.NET", "");
  std::filesystem::create_directory(s.dir / "dir.net");
  EXPECT_EQ(FindEntry(s.disk, "smith.net"), "smith.net");
  EXPECT_EQ(FindEntry(s.disk, "Smith.net"), "Smith.NET");
  EXPECT_EQ(FindEntry(s.disk, "SMITH.net"), "Smith.NET");  // the first of the two in any case
  EXPECT_EQ(FindEntry(s.disk, "jones.net"), "JONES.NET");
  EXPECT_TRUE(FileExists(s.app, "dir.net"));
  EXPECT_FALSE(FileExists(s.app, "smith"));
  EXPECT_THROW(FileExists(s.app, "../smith.net"), RunTimeFailure);
}

Worksheet Example() {
  Worksheet ws;
  ws.LoanType = "1";
  ws.BuyerName = "DOE";
  ws.SalesPrice = 100000;
  ws.DownPayment = 10000;
  ws.LoanAmount = 90000;
  ws.SellerTransferFee = 6000;
  ws.BuyerSurvey = 2500;
  ws.InterestRate = 7;
  ws.TermYears = 30;
  ws.LegalOtherName = "COURIER";
  ws.TitlePayerMark = "S";
  return ws;
}

TEST(ViewNetSheetFiles, ShowsTheSummaryThenClearsTheLoadedFields) {
  FilesSession s("sale\r");
  s.Keep("sale.net", Example());
  EXPECT_FALSE(s.Run(ViewNetSheetFiles));
  // Labels at columns 3 and 45, amounts at 30 and 70, over the worksheet.
  const struct {
    int row;
    const char *left, *a, *right, *b;
  } rows[] = {{18, "TOTAL SELLERS COST", "$  6000.00", "TOTAL BUYERS COST ", "$  2500.00"},
              {19, "SELLING PRICE     ", "$100000.00", "DOWN PAYMENT      ", "$ 10000.00"},
              {20, "NET PROCEEDS      ", "$ 94000.00", "BUYERS COST       ", "$ 12500.00"}};
  for (const auto& r : rows) {
    EXPECT_EQ(s.con.Text(r.row, 3, 18), r.left);
    EXPECT_EQ(s.con.Text(r.row, 30, 10), r.a);
    EXPECT_EQ(s.con.Text(r.row, 45, 18), r.right);
    EXPECT_EQ(s.con.Text(r.row, 70, 10), r.b);
  }
  EXPECT_EQ(s.con.Text(23, 22, 33), "     Press ENTER To Continue     ");
  EXPECT_EQ(s.con.Text(2, 1, 12),
            "1\x10"
            "BUYER  DOE");  // the worksheet screen under it
  EXPECT_EQ(s.app.ws.BuyerCashAtClosing, 12500);

  FilesSession after("sale\rx");
  after.Keep("sale.net", Example());
  EXPECT_TRUE(after.Run(ViewNetSheetFiles));
  Worksheet& ws = after.app.ws;
  EXPECT_EQ(ws.SalesPrice, 0);
  EXPECT_EQ(ws.SellerTransferFee, 0);
  EXPECT_EQ(ws.BuyerSurvey, 0);
  EXPECT_EQ(ws.BuyerName, "");
  EXPECT_EQ(ws.LoanType, "");
  EXPECT_EQ(ws.TitlePayerMark, "");
  // Not cleared: line 7's first two, line 8, line 13's names.
  EXPECT_EQ(ws.TermYears, 30);
  EXPECT_EQ(ws.InterestRate, 7);
  EXPECT_EQ(ws.LegalOtherName, "COURIER");
}

// A worksheet a failure left with unsaved work (the main menu asks about it
// at 1, a stop keeps it for recovery) is not replaced by the file viewed.
TEST(ViewNetSheetFiles, LeavesUnsavedWorkAsItIs) {
  FilesSession s("sale\rx");
  s.Keep("sale.net", Example());
  s.app.ws = test::ConventionalSale();
  s.app.ws.BuyerName = "UNSAVED";
  s.app.mark.pending = false;
  ASSERT_TRUE(Unsaved(s.app));
  const Worksheet work = s.app.ws;
  EXPECT_TRUE(s.Run(ViewNetSheetFiles));
  EXPECT_EQ(s.con.Text(2, 1, 12),
            "1\x10"
            "BUYER  DOE")
      << "the file was shown";
  EXPECT_EQ(WriteNetSheet(s.app.ws), WriteNetSheet(work));
}

// A figure wider than its picture shows whole where it has room (up to the
// label at column 45, or column 80), else as % and its whole dollars, or
// stars when even they do not fit: never cut short.
TEST(ViewNetSheetFiles, WideFiguresAreNeverCut) {
  Worksheet ws = Example();
  ws.SalesPrice = 123456000;
  ws.DownPayment = 9876543;
  ws.SellerTransferFee = 50000000;
  ws.BuyerSurvey = 7654321;
  ws.SellerCredits = 1e12f;
  FilesSession s("sale\r");
  s.Keep("sale.net", ws);
  EXPECT_FALSE(s.Run(ViewNetSheetFiles));
  const struct {
    int row;
    const char *a, *b;
  } rows[] = {{18, "$%50000000.00", "$%7654321 "},
              {19, "$%123456000.00", "$%9876543 "},
              {20, "$%********", "$%17530864"}};
  for (const auto& r : rows) {
    const std::string a = r.a, b = r.b;
    EXPECT_EQ(s.con.Text(r.row, 30, static_cast<int>(a.size())), a) << r.row;
    EXPECT_EQ(s.con.Text(r.row, 70, static_cast<int>(b.size())), b) << r.row;
  }
}

// A name with letters the code page lacks is listed with their nearest
// letters, and the name as listed opens the file by its real name, for a
// view and for an open.
TEST(NetListing, NearestLettersListedAndOpened) {
  FilesSession s;
  for (const char* name : {"ZO\u00cb.net", "\u0141\u00f3d\u017a.net", "Ame\u0301lie.net"})
    s.dir.Write(name, "");
  EXPECT_EQ(Listing(s),
            "/home/agent/sheets\n"
            "Amélie  .net      ZOE     .net      Lódz    .net\n"
            " 1234567 Bytes free");
  EXPECT_EQ(FindListedEntry(s.disk, "zoe.net"), "ZO\u00cb.net");
  EXPECT_EQ(FindListedEntry(s.disk,
                            "L\xa2"
                            "dz.net"),
            "\u0141\u00f3d\u017a.net");
  EXPECT_EQ(FindListedEntry(s.disk, "Am\x82lie.net"), "Ame\u0301lie.net");
  EXPECT_EQ(FindListedEntry(s.disk, "ZOF.net"), std::nullopt);
  // A file of the typed name itself comes first.
  s.dir.Write("ZOE.net", "");
  EXPECT_EQ(FindListedEntry(s.disk, "ZOE.net"), "ZOE.net");

  FilesSession view("zoe\r");
  view.Keep("ZO\u00cb.net", Example());
  EXPECT_FALSE(view.Run(ViewNetSheetFiles));
  EXPECT_EQ(view.con.Text(2, 1, 12),
            "1\x10"
            "BUYER  DOE");
}

TEST(ViewNetSheetFiles, QuitAndMissingName) {
  FilesSession q("Q\r");
  q.Keep("sale.net", Example());
  q.app.ws.SalesPrice = 5;
  q.app.ws.TermYears = 15;
  EXPECT_TRUE(q.Run(ViewNetSheetFiles));
  EXPECT_TRUE(q.con.pauses.empty());
  EXPECT_EQ(q.app.ws.SalesPrice, 0);  // cleared as after a view
  EXPECT_EQ(q.app.ws.TermYears, 15);
  EXPECT_EQ(q.con.Text(4, 1, 12), "sale    .net");  // the listing stays

  FilesSession m("other\r");
  m.Keep("sale.net", Example());
  EXPECT_TRUE(m.Run(ViewNetSheetFiles));
  EXPECT_EQ(m.con.pauses, (std::vector<double>{5}));
  EXPECT_EQ(m.con.pauseShots[0].Text(23, 20, 52),
            "              File Not Found                        ");
}

}  // namespace
}  // namespace mv

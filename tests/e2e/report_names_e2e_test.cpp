// The real program's report destinations from the command line: names made
// from patterns, the home folder, documents handed to a command or to
// standard output, tables read back as CSV, and the office's letterhead.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/temp_dir.h"
#include "storage/net_format.h"
#include "support/pane.h"
#include "support/sample_sales.h"

using namespace mv::e2e;

namespace {

namespace fs = std::filesystem;

// The program run from a shell in the folder, with the settings (none by
// default) in a folder of the test's own.
Output Program(const mv::test::TempDir& dir, const std::string& args) {
  // A sanitized build's summary of suppressed leaks stays off standard error.
  return Shell("cd " + Quote(dir.path) +
               " && ASAN_OPTIONS=\"$ASAN_OPTIONS:print_suppressions=0\" env -u TERM -u "
               "MORVALDEEN_PRINTER HOME=" +
               Quote(dir / "home") + " XDG_CONFIG_HOME=" + Quote(dir / "config") + " " +
               Quote(MORVALDEEN_BINARY) + " " + args + " </dev/null");
}

std::set<std::string> Files(const mv::test::TempDir& dir, const std::string& end) {
  std::set<std::string> out;
  for (const std::string& name : dir.Names())
    if (name.size() > end.size() && name.ends_with(end)) out.insert(name);
  return out;
}

// A PDF's bytes less its creation date.
std::string Undated(const std::string& pdf) {
  static const std::regex kDate("/CreationDate \\([^)]*\\)");
  return std::regex_replace(pdf, kDate, "/CreationDate ()");
}

// Five reports in (most likely) one second, two of the same worksheet: each
// gets a file of its own, and none is replaced.
TEST(ReportNamesE2e, ReportsOfOneSecondGetFilesOfTheirOwn) {
  const mv::test::TempDir dir;
  for (const char* name : {"adams", "baker", "clark"})
    dir.Write(std::string(name) + ".net", mv::WriteNetSheet(mv::test::FilledWorksheet()));
  const Output out = Shell("cd " + Quote(dir.path) +
                           " && for f in adams baker clark adams adams; do env -u TERM " +
                           Quote(MORVALDEEN_BINARY) +
                           " --print S $f.net --printer 'pdf:%n-%s-%d.pdf' </dev/null || exit 1;"
                           " done");
  EXPECT_EQ(out.status, 0) << out.out;
  const std::set<std::string> pdfs = Files(dir, ".pdf");
  ASSERT_EQ(pdfs.size(), 5u);
  int adams = 0;
  for (const std::string& name : pdfs) {
    adams += name.starts_with("adams-seller-");
    EXPECT_EQ(dir.Read(name).substr(0, 5), "%PDF-") << name;
  }
  EXPECT_EQ(adams, 3);
  // Without a pattern the file is replaced.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Program(dir, "--print B adams.net --printer text:same.txt").status, 0);
  EXPECT_EQ(Files(dir, ".txt"), std::set<std::string>{"same.txt"});
}

// "~/" is the home folder; pdf:|COMMAND and pdf:- give the bytes pdf:FILE
// gives (its creation date aside), and text:- the text.
TEST(ReportNamesE2e, HomeCommandAndStandardOutput) {
  const mv::test::TempDir dir;
  dir.Write("sale.net", mv::WriteNetSheet(mv::test::FilledFhaWorksheet()));
  fs::create_directories(dir / "home/Estimates");
  Output out = Program(dir, "--print B sale.net --printer 'pdf:~/Estimates/%n-%s.pdf'");
  ASSERT_EQ(out.status, 0) << out.out;
  const std::string file = dir.Read("home/Estimates/sale-buyer.pdf");
  ASSERT_EQ(file.substr(0, 5), "%PDF-");
  EXPECT_EQ(Program(dir, "--print B sale.net --printer 'pdf:|cat > piped.pdf'").status, 0);
  EXPECT_EQ(Undated(dir.Read("piped.pdf")), Undated(file));
  out = Program(dir, "--print B sale.net --printer pdf:-");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(Undated(out.out), Undated(file));
  EXPECT_NE(file.find("/Creator (MORVALDEEN 1.46)"), std::string::npos);

  EXPECT_EQ(Program(dir, "--print A sale.net --printer 'text:~/schedule.txt'").status, 0);
  out = Program(dir, "--print A sale.net --printer text:-");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out, dir.Read("home/schedule.txt"));
  EXPECT_NE(out.out.find("AMORTIZATION SCHEDULE"), std::string::npos);

  // A command that fails: a message and status 1.
  out = Program(dir, "--print B sale.net --printer 'pdf:|cat >/dev/null; exit 3' 2>&1");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(
      out.out,
      "morvaldeen: cannot print to |cat >/dev/null; exit 3: the command ended with status 3\n");
}

// Read back with python's csv module: the schedule has a header and a row a
// payment, its balance ends at 0.00; the estimates a row a line with
// figures, a name with a comma quoted.
TEST(ReportNamesE2e, TablesReadBackAsCsv) {
  if (Shell("command -v python3 >/dev/null 2>&1").status != 0) GTEST_SKIP() << "no python3";
  const mv::test::TempDir dir;
  mv::Worksheet ws = mv::test::FilledWorksheet();
  ws.Other1Name = "WARRANTY, GOLD";
  dir.Write("sale.net", mv::WriteNetSheet(ws));
  dir.Write("read.py",
            "import csv, sys\n"
            "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
            "for row in rows: print('|'.join(row))\n");
  ASSERT_EQ(Program(dir, "--print A sale.net --printer csv:%n-%s.csv").status, 0);
  const std::string raw = dir.Read("sale-schedule.csv");
  EXPECT_EQ(raw.substr(0, 42), "Number,Payment,Principal,Interest,Balance\r");
  Output out = Shell("python3 " + Quote(dir / "read.py") + " " + Quote(dir / "sale-schedule.csv"));
  ASSERT_EQ(out.status, 0) << out.out;
  std::vector<std::string> lines;
  std::istringstream in(out.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u + 360u);  // 30 years of payments
  EXPECT_EQ(lines[0], "Number|Payment|Principal|Interest|Balance");
  EXPECT_EQ(lines[1].substr(0, 2), "1|");
  EXPECT_EQ(lines.back().substr(0, 4), "360|");
  EXPECT_TRUE(lines.back().ends_with("|0.00")) << lines.back();
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 4) << line;

  ASSERT_EQ(Program(dir, "--print S sale.net --printer csv:seller.csv").status, 0);
  out = Shell("python3 " + Quote(dir / "read.py") + " " + Quote(dir / "seller.csv"));
  ASSERT_EQ(out.status, 0) << out.out;
  EXPECT_EQ(out.out.substr(0, 31), "CONTRACT SALES PRICE|125000.00\n") << out.out;
  EXPECT_NE(dir.Read("seller.csv").find("\r\n\"OTHER - WARRANTY, GOLD\",11.00\r\n"),
            std::string::npos);
  EXPECT_NE(out.out.find("\nOTHER - WARRANTY, GOLD|11.00\n"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("\nBROKERAGE 6 %|7500.00\n"), std::string::npos) << out.out;
  EXPECT_EQ(out.out.find(','), out.out.find("WARRANTY,") + 8) << "no thousands separators";
}

// The office's letterhead from the settings file reaches every destination;
// the settings file of a user without one holds no office lines.
TEST(ReportNamesE2e, LetterheadOnEveryDestination) {
  const mv::test::TempDir dir;
  dir.Write("sale.net", mv::WriteNetSheet(mv::test::FilledWorksheet()));
  fs::create_directories(dir / "config/morvaldeen");
  dir.Write("config/morvaldeen/settings",
            "office_name = HARBOR REALTY\noffice_line_2 = 1 Quay Street, Harbor City\n");
  for (const char* dest : {"raw.prn", "text:out.txt", "pdf:out.pdf", "'|cat > piped.prn'"})
    ASSERT_EQ(Program(dir, std::string("--print B sale.net --printer ") + dest).status, 0) << dest;
  for (const char* file : {"raw.prn", "out.txt", "piped.prn"}) {
    const std::string text = dir.Read(file);
    EXPECT_NE(text.find(std::string(37, ' ') + "HARBOR REALTY"), std::string::npos) << file;
    EXPECT_NE(text.find("1 Quay Street, Harbor City"), std::string::npos) << file;
    EXPECT_LT(text.find("HARBOR REALTY"), text.find("BUYER'S ESTIMATED COSTS")) << file;
  }
  const Output pdf = Shell("pdftotext -layout " + Quote(dir / "out.pdf") + " - 2>&1");
  ASSERT_EQ(pdf.status, 0) << pdf.out;
  EXPECT_LT(pdf.out.find("HARBOR REALTY"), pdf.out.find("BUYER'S ESTIMATED COSTS"));
  const Output info = Shell("pdfinfo " + Quote(dir / "out.pdf") + " 2>&1");
  EXPECT_NE(info.out.find("Author:          HARBOR REALTY\n"), std::string::npos) << info.out;
  EXPECT_NE(
      info.out.find(
          "Title:           Buyer's estimate \u2014 JANE Q. PURCHASER, 1200 HARBOR VIEW DRIVE"),
      std::string::npos)
      << info.out;

  // Without the lines: the bytes of a run with no settings file at all.
  dir.Write("config/morvaldeen/settings", "office_name =\n");
  ASSERT_EQ(Program(dir, "--print B sale.net --printer empty.prn").status, 0);
  fs::remove(dir / "config/morvaldeen/settings");
  ASSERT_EQ(Program(dir, "--print B sale.net --printer none.prn").status, 0);
  EXPECT_EQ(dir.Read("empty.prn"), dir.Read("none.prn"));
}

// In the program: set-up item 4, D, a new destination; the next report goes
// there, and the next start still sends reports there.
TEST(ReportNamesE2e, SetUpChoosesTheDestination) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Home home;
  {
    Pane pane(80, 25, "xterm-256color", "", &home);
    ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
    pane.Keys("2 4");
    ASSERT_TRUE(pane.WaitForText("LASERJET")) << pane.Text();
    pane.Keys("D Enter");
    ASSERT_TRUE(pane.WaitForText("New destination, ENTER keeps it:")) << pane.Text();
    pane.Literal("text:~/%n-%s.txt");
    pane.Keys("Enter q 1");
    ASSERT_TRUE(pane.WaitForText("SALES / PURCHASE WORKSHEET")) << pane.Text();
    pane.Keys("P Enter");
    ASSERT_TRUE(pane.WaitForText("FHA Worksheet")) << pane.Text();
    pane.Keys("S Enter");
    ASSERT_TRUE(pane.WaitFor([&] { return fs::exists(home.path + "/worksheet-seller.txt"); }))
        << pane.Text();
    pane.Keys("Q Enter");
    ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
    pane.Keys("Q");
    ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
  }
  Pane again(80, 25, "xterm-256color", "", &home);
  ASSERT_TRUE(again.WaitForText("Your Selection")) << again.Text();
  again.Keys("2 4");
  ASSERT_TRUE(again.WaitForText("Reports go to: text:~/%n-%s.txt")) << again.Text();
  again.Keys("Enter q Q");
  ASSERT_TRUE(again.WaitForText(kExitMarker + "0")) << again.Text();
}

}  // namespace

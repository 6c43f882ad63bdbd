// The real program printing and showing a saved worksheet with no terminal,
// against the same worksheet opened and printed in the program in a pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "files/temp_dir.h"
#include "storage/net_format.h"
#include "support/pane.h"
#include "support/sample_sales.h"

using namespace mv::e2e;

namespace {

// The program run from a shell with no terminal: no TERM, nothing on its
// input, its output a pipe.
Output NoTerminal(const std::string& dir, const std::string& args, bool errors = false) {
  return Shell("cd " + Quote(dir) + " && env -u TERM " + Quote(MORVALDEEN_BINARY) + " " + args +
               " </dev/null" + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null"));
}

// Opened with F then O and printed with P then S, the seller's estimate of
// a saved FHA sale is the one --print S gives; --show gives the screen the
// pane shows once the file is open.
TEST(CommandLineE2e, PrintAndShowMatchTheProgram) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const mv::test::TempDir dir;
  dir.Write("sale.net", mv::WriteNetSheet(mv::test::FilledFhaWorksheet()));

  // The program opens files by name from the folder it starts in, and the
  // pane starts where the test runs.
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  Pane pane(80, 25, "xterm-256color", " --printer program.prn");
  std::filesystem::current_path(old);
  ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForText("SALES / PURCHASE WORKSHEET")) << pane.Text();
  pane.Keys("F Enter O Enter");
  ASSERT_TRUE(pane.WaitForText("NET SHEET FILE NAMES")) << pane.Text();
  pane.Literal("sale");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("JANE Q. PURCHASER")) << pane.Text();
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();

  const Output shown = NoTerminal(dir.path, "--show sale.net");
  EXPECT_EQ(shown.status, 0);
  std::vector<std::string> rows;
  std::stringstream in(shown.out);
  for (std::string row; std::getline(in, row);) {
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows, pane.Lines());

  pane.Keys("P Enter");
  ASSERT_TRUE(pane.WaitForText("FHA Worksheet")) << pane.Text();
  pane.Keys("S Enter");
  ASSERT_TRUE(pane.WaitFor([&] { return !dir.Read("program.prn").empty(); }));
  pane.Keys("Q Enter");
  ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
  pane.Keys("Q");
  ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();

  const Output printed = NoTerminal(dir.path, "--print S sale.net --printer=cli.prn");
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(dir.Read("cli.prn"), dir.Read("program.prn"));
}

// A damaged file: status 1, one line on standard error naming it, and no
// output file, whatever the destination.
TEST(CommandLineE2e, DamagedFileLeavesNoOutput) {
  const mv::test::TempDir dir;
  const std::string whole = mv::WriteNetSheet(mv::test::FilledWorksheet());
  dir.Write("bad.net", whole.substr(0, 300));
  for (const std::string dest : {"out.prn", "pdf:out.pdf", "text:out-%s.txt"}) {
    const Output out = NoTerminal(dir.path, "--print B bad.net --printer " + Quote(dest), true);
    EXPECT_EQ(out.status, 1) << dest;
    EXPECT_EQ(out.out.rfind("morvaldeen: cannot open bad.net: ", 0), 0u) << out.out;
    EXPECT_EQ(out.out.find('\n'), out.out.size() - 1) << out.out;
    EXPECT_EQ(dir.Names(), std::set<std::string>{"bad.net"}) << dest;
  }
  const Output missing = NoTerminal(dir.path, "--show none.net", true);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "morvaldeen: cannot open none.net: no such file\n");
  // A destination that cannot be written: the line names it.
  dir.Write("sale.net", whole);
  const Output nowhere = NoTerminal(dir.path, "--print S sale.net --printer gone/x.prn", true);
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.out, "morvaldeen: cannot print to gone/x.prn: no such file or directory\n");
}

}  // namespace

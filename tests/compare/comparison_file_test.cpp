// The versions kept with the worksheet: the companion file NAME.cmp written
// by the save and read by the open, the recovery file, and a damaged
// companion file that opens the worksheet with no versions.
#include "storage/comparison_file.h"

#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/edit_loop.h"
#include "files/files_session.h"
#include "shell/failure.h"
#include "storage/net_format.h"
#include "storage/user_files.h"
#include "support/memory_port.h"
#include "support/sample_sales.h"

namespace mv {
namespace {

// Versions 2 and 4, with figures a float holds only to its last bit.
Comparison TwoVersions() {
  Comparison c;
  c.versions[0] = VersionOf(test::ConventionalSale());
  c.versions[0].SalesPrice = 160000.01f;
  c.versions[0].InterestRate = 7.125f;
  c.versions[2] = VersionOf(test::FhaSale());
  c.versions[2].FhaAppraisedValue = 1.0f / 3;
  c.versions[2].FeeFinanced = "Y \"quoted\"";
  return c;
}

TEST(ComparisonFile, WritesAndReadsBackExactly) {
  const Comparison c = TwoVersions();
  const std::string text = WriteComparisonText(c);
  EXPECT_EQ(text.rfind("# ", 0), 0u) << "commented";
  EXPECT_NE(text.find("\nversion_2_sale_price = 160000.02\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nversion_4_loan_type = \"2\"\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("version_3_"), std::string::npos) << "an empty version is left out";
  EXPECT_EQ(ReadComparisonText(text), c);
  EXPECT_TRUE(ReadComparisonText(WriteComparisonText({})).Empty());
}

TEST(ComparisonFile, DamagedFilesAreRefusedWhole) {
  const std::string good = WriteComparisonText(TwoVersions());
  auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cases[] = {
      good + "no equals sign\n",
      good + "version_5_sale_price = 1\n",
      good + "version_2_colour = 1\n",
      replaced("version_2_sale_price = 160000.02", "version_2_sale_price = lots"),
      replaced("version_2_sale_price = 160000.02", "version_2_sale_price = 1e99"),
      replaced("version_2_loan_type = \"1\"", "version_2_loan_type = 1"),
      replaced("version_2_term_years = 30\n", ""),
  };
  for (const std::string& text : cases) EXPECT_THROW(ReadComparisonText(text), Failure) << text;
}

TEST(ComparisonFile, CompanionName) {
  EXPECT_EQ(CompanionName("smith.net"), "smith.cmp");
  EXPECT_EQ(CompanionName("A.NET"), "A.cmp");
  EXPECT_EQ(CompanionName("odd.name"), "odd.name.cmp");
}

TEST(ComparisonFile, RecoveryKeepsTheVersions) {
  const Worksheet ws = test::FilledWorksheet();
  for (const Comparison& c : {Comparison{}, TwoVersions()}) {
    const std::string text = WriteRecoveryText(ws, "smith", true, 1798108500, c);
    EXPECT_EQ(text.find("version_") != std::string::npos, !c.Empty());
    Recoverable r;
    EXPECT_TRUE(ReadRecoveryText(text, r));
    EXPECT_EQ(WriteNetSheet(r.ws), WriteNetSheet(ws));
    EXPECT_EQ(r.versions, c);
  }
  Recoverable r;
  EXPECT_THROW(ReadRecoveryText(WriteRecoveryText(ws, "", true, 1) + "version_2_x = 1\n", r),
               Failure);
}

// F then S writes NAME.cmp beside NAME.net, whose text is the net sheet as
// ever; F then O reads the versions back, and they count as saved.
TEST(ComparisonFile, SavedAndOpenedWithTheWorksheet) {
  test::FilesSession s("S\r160000\r" + keys::kEsc + "F\rS\rsmith\r");
  s.app.ws = test::ConventionalSale();
  EXPECT_FALSE(s.Run(RunWorksheet));
  ASSERT_TRUE(s.app.versions.versions[0].used);
  EXPECT_EQ(s.dir.Read("smith.net"), WriteNetSheet(s.app.ws));
  EXPECT_EQ(s.dir.Read("smith.cmp"), WriteComparisonText(s.app.versions));
  EXPECT_FALSE(Unsaved(s.app));

  test::FilesSession opened("F\rO\rsmith\r");
  opened.dir.Write("smith.net", s.dir.Read("smith.net"));
  opened.dir.Write("smith.cmp", s.dir.Read("smith.cmp"));
  EXPECT_FALSE(opened.Run(RunWorksheet));
  EXPECT_EQ(opened.app.versions, s.app.versions);
  EXPECT_FALSE(Unsaved(opened.app));
  EXPECT_EQ(opened.con.Text(24, 4, 3), "\x11V\x10") << "nothing to say on row 24";

  // Cleared and saved again: the old versions do not come back.
  test::FilesSession cleared("S\r" + std::string("\0S", 2) + keys::kEsc + "F\rS\rsmith\r\r");
  cleared.dir.Write("smith.net", s.dir.Read("smith.net"));
  cleared.dir.Write("smith.cmp", s.dir.Read("smith.cmp"));
  cleared.app.ws = s.app.ws;
  cleared.app.versions = s.app.versions;
  EXPECT_FALSE(cleared.Run(RunWorksheet));
  EXPECT_TRUE(cleared.app.versions.Empty());
  EXPECT_TRUE(ReadComparisonText(cleared.dir.Read("smith.cmp")).Empty());
}

// No companion file: no versions and nothing said. A damaged one: no
// versions, one line on row 24, and the file as it was.
TEST(ComparisonFile, MissingOrDamagedCompanion) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "missing");
    test::FilesSession s("F\rO\rsmith\r");
    s.app.versions = TwoVersions();
    s.Keep("smith.net", test::ConventionalSale());
    if (damaged) s.dir.Write("smith.cmp", "version_2_sale_price = lots\n");
    EXPECT_FALSE(s.Run(RunWorksheet));
    EXPECT_TRUE(s.app.versions.Empty());
    EXPECT_EQ(s.app.ws.SalesPrice, 100000);
    if (damaged) {
      EXPECT_NE(s.con.Row(24).find("smith.cmp is damaged (line 1: not a number); no versions "
                                   "are shown"),
                std::string::npos)
          << s.con.Row(24);
      EXPECT_EQ(s.dir.Read("smith.cmp"), "version_2_sale_price = lots\n");
    } else {
      EXPECT_EQ(s.dir.Names().count("smith.cmp"), 0u);
      EXPECT_EQ(s.con.Text(24, 4, 3), "\x11V\x10");
    }
  }
}

// A damaged companion file opens with no versions and stays as it was
// when the worksheet is saved again: the versions in it were never shown,
// so nothing has let them go.
TEST(ComparisonFile, ASaveKeepsADamagedCompanion) {
  test::FilesSession s("F\rO\rsmith\rF\rS\rsmith\r\r");
  s.Keep("smith.net", test::ConventionalSale());
  const std::string damaged = WriteComparisonText(TwoVersions()) + "version_2_colour = 1\n";
  s.dir.Write("smith.cmp", damaged);
  EXPECT_FALSE(s.Run(RunWorksheet));
  EXPECT_TRUE(s.app.versions.Empty());
  EXPECT_EQ(s.dir.Read("smith.cmp"), damaged);
}

}  // namespace
}  // namespace mv

namespace mv {
namespace {

// --print C: the comparison of a saved worksheet's versions; without
// versions, or with a damaged companion file, one line and nothing sent.
TEST(ComparisonFile, PrintedWithoutATerminal) {
  struct CliCase {
    const char* name;
    const char* companion;  // nullptr: none
    int status;
    const char* err;
  };
  const std::string good = WriteComparisonText(TwoVersions());
  const CliCase cases[] = {
      {"versions", good.c_str(), 0, ""},
      {"no companion", nullptr, 1,
       "nothing to compare in DIR/sale.net: it has no versions (sale.cmp)"},
      {"damaged", "version_2_sale_price = lots\n", 1,
       "cannot compare DIR/sale.net: sale.cmp is damaged (line 1: not a number)"},
  };
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TempDir dir;
    dir.Write("sale.net", WriteNetSheet(test::ConventionalSale()));
    if (c.companion) dir.Write("sale.cmp", c.companion);
    MemoryPort port;
    std::string err;
    EXPECT_EQ(PrintSavedWorksheet('C', dir / "sale.net", port, Settings{}, err), c.status);
    std::string expected = c.err;
    if (const auto at = expected.find("DIR"); at != std::string::npos)
      expected.replace(at, 3, dir.path);
    EXPECT_EQ(err, expected.empty() ? "" : "morvaldeen: " + expected + "\n");
    EXPECT_EQ(port.bytes.find("SIDE-BY-SIDE COMPARISON") != std::string::npos, c.status == 0);
  }
}

}  // namespace
}  // namespace mv

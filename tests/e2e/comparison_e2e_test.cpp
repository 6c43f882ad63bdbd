// The real program in a tmux pane: a conventional sale compared with a
// higher price, an FHA and a VA version, each against the worksheet with
// the same entries typed on it, read back from both screens; the versions
// saved, opened and recovered with the worksheet; the comparison printed.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "files/temp_dir.h"
#include "support/pane.h"

using namespace mv::e2e;

namespace {

double Number(const std::u32string& text) {
  return std::strtod(Utf8(text).c_str(), nullptr);
}

// The eight figures of one sale as a screen shows them.
struct Figures {
  double loan = 0, fee = 0, sellerCosts = 0, sellerNet = 0, buyerCosts = 0, buyerCash = 0,
         principalInterest = 0, payment = 0;
};

// A column of the comparison (1 the worksheet, 2 to 4 the versions).
Figures ComparisonColumn(const Pane& pane, int column) {
  const int col = 21 + (column - 1) * 14;
  auto at = [&](int row) { return Number(pane.At(row, col, 14)); };
  return {at(12), at(13), at(14), at(15), at(16), at(17), at(18), at(19)};
}

// The worksheet's own rows; its fee is what the loan holds above the price
// less the down payment (the FHA screen shows an FHA loan's).
Figures WorksheetRows(const Pane& pane) {
  Figures f;
  f.loan = Number(pane.At(4, 69, 11));
  f.fee =
      std::round((f.loan - Number(pane.At(4, 17, 11)) + Number(pane.At(4, 43, 11))) * 100) / 100;
  f.sellerCosts = Number(pane.At(17, 29, 11));
  f.sellerNet = Number(pane.At(20, 29, 11));
  f.buyerCosts = Number(pane.At(17, 69, 11));
  f.buyerCash = Number(pane.At(20, 69, 11));
  f.principalInterest = Number(pane.At(21, 14, 7)) + Number(pane.At(21, 26, 7));
  f.payment = Number(pane.At(21, 73, 7));
  return f;
}

// Rows 1 to 22 of the comparison: its columns, without the cursor's hint.
std::string Rows(const Pane& pane) {
  std::string rows;
  const std::vector<std::string> lines = pane.Lines();
  for (std::size_t i = 0; i < 22 && i < lines.size(); ++i) rows += lines[i] + "\n";
  return rows;
}

void ExpectSame(const Figures& worksheet, const Figures& version) {
  EXPECT_EQ(worksheet.loan, version.loan);
  EXPECT_EQ(worksheet.fee, version.fee);
  EXPECT_EQ(worksheet.sellerCosts, version.sellerCosts);
  EXPECT_EQ(worksheet.sellerNet, version.sellerNet);
  EXPECT_EQ(worksheet.buyerCosts, version.buyerCosts);
  EXPECT_EQ(worksheet.buyerCash, version.buyerCash);
  // Row 21 shows the payment's two parts, each to the cent.
  EXPECT_NEAR(worksheet.principalInterest, version.principalInterest, 0.0101);
  EXPECT_EQ(worksheet.payment, version.payment);
}

class ComparisonE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    old_ = std::filesystem::current_path();
    // The program keeps its files where it starts, and the pane starts here.
    std::filesystem::current_path(dir_.path);
  }
  void TearDown() override {
    if (!old_.empty()) std::filesystem::current_path(old_);
  }

  static void Choose(const Pane& pane, const std::string& choice) {
    ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
    pane.Literal(choice);
    pane.Keys("Enter");
  }
  static void Type(const Pane& pane, const std::string& text) {
    pane.Literal(text);
    pane.Keys("Enter");
  }
  // The sale the versions change: items 1 to 3, 5, 6, 8 and 10.
  static void TypeSale(const Pane& pane) {
    ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
    pane.Keys("1");
    Choose(pane, "1");
    Type(pane, "PAT BUYER");
    Choose(pane, "2");
    Type(pane, "SAM SELLER");
    Choose(pane, "3");
    Type(pane, "12 ELM STREET");
    Choose(pane, "5");
    Type(pane, "150000");
    Choose(pane, "6");
    Type(pane, "15000");
    Choose(pane, "8");
    Type(pane, "8");
    Type(pane, "30");
    Choose(pane, "10");
    Type(pane, "6");
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitForText("SELLERS NET PROCEEDS $     141000.00")) << pane.Text();
  }
  static void OpenComparison(const Pane& pane) {
    Choose(pane, "S");
    ASSERT_TRUE(pane.WaitForText("VERSION 4")) << pane.Text();
  }
  // Version 3 FHA with 2.25 % MIP financed and an appraisal of 150,000,
  // version 4 VA with a 2.15 % fee financed, from version 2's sale price.
  static void TypeFhaAndVa(const Pane& pane) {
    pane.Keys("Tab Down 2 Down Down Down Down Y Down");
    Type(pane, "2.25");
    Type(pane, "150000");
    pane.Keys("Tab Down Down 3 Down Down Down Down Y Down");
    Type(pane, "2.15");
    ASSERT_TRUE(pane.WaitFor([&] { return pane.At(12, 63, 14) != U"              "; }))
        << pane.Text();
  }
  static void BackToWorksheet(const Pane& pane) {
    pane.Keys("Escape");
    ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  }
  // Opens base.net; letting the worksheet's changes go when it asks.
  static void OpenBase(const Pane& pane, bool asks) {
    Choose(pane, "F");
    pane.Keys("O Enter");
    if (asks) {
      ASSERT_TRUE(pane.WaitForText("Save them first?")) << pane.Text();
      pane.Keys("n");
    }
    ASSERT_TRUE(pane.WaitForText("NET SHEET FILE NAMES")) << pane.Text();
    Type(pane, "base");
    ASSERT_TRUE(pane.WaitFor([&] { return pane.At(4, 17, 11) == U"  150000.00"; })) << pane.Text();
  }

  mv::test::TempDir dir_;
  std::filesystem::path old_;
};

TEST_F(ComparisonE2e, VersionsAreTheWorksheetWithTheSameEntries) {
  Pane pane(80, 25, "xterm-256color", " --printer program.prn");
  TypeSale(pane);
  EXPECT_TRUE(
      Shows(pane, 24, 4, U"◄V► View a report before printing   ◄S► Side-by-side comparison"));
  Choose(pane, "F");
  pane.Keys("S Enter");
  Type(pane, "base");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  const Figures worksheet = WorksheetRows(pane);
  OpenComparison(pane);
  const Figures now = ComparisonColumn(pane, 1);
  ExpectSame(worksheet, now);
  Type(pane, "160000");
  TypeFhaAndVa(pane);
  const std::string shown = Rows(pane);
  const Figures versions[] = {ComparisonColumn(pane, 2), ComparisonColumn(pane, 3),
                              ComparisonColumn(pane, 4)};
  EXPECT_TRUE(Shows(pane, 4, 21, U"          CONV          CONV           FHA            VA"));
  EXPECT_EQ(versions[0].sellerNet - now.sellerNet, 9400);
  EXPECT_TRUE(Shows(pane, 20, 35, U"     +9,400.00"));

  // P prints it; --print C prints the same page of the saved worksheet.
  pane.Keys("P");
  ASSERT_TRUE(pane.WaitFor([&] { return !dir_.Read("program.prn").empty(); }));
  ASSERT_TRUE(pane.WaitForText("Comparison sent to")) << pane.Text();
  BackToWorksheet(pane);

  // Saved with the worksheet, then the program ends and opens it again.
  Choose(pane, "F");
  pane.Keys("S Enter");
  Type(pane, "base");
  ASSERT_TRUE(pane.WaitForText("File Exists")) << pane.Text();
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor([&] { return !dir_.Read("base.cmp").empty(); }));
  Choose(pane, "Q");
  ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
  pane.Keys("Q");
  ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
  const Output printed = Shell("env -u TERM " + Quote(MORVALDEEN_BINARY) +
                               " --print C base.net --printer=cli.prn </dev/null");
  EXPECT_EQ(printed.status, 0) << printed.out;
  EXPECT_EQ(dir_.Read("cli.prn"), dir_.Read("program.prn"));

  Pane again(80, 25);
  ASSERT_TRUE(again.WaitForText("Your Selection")) << again.Text();
  again.Keys("1");
  OpenBase(again, false);
  OpenComparison(again);
  EXPECT_EQ(Rows(again), shown) << "the same versions";
  BackToWorksheet(again);

  // The same entries typed on the worksheet itself.
  Choose(again, "5");
  Type(again, "160000");
  ASSERT_TRUE(again.WaitFor([&] { return again.At(4, 17, 11) == U"  160000.00"; }));
  ExpectSame(WorksheetRows(again), versions[0]);

  OpenBase(again, true);
  Choose(again, "4");
  Type(again, "2");
  Type(again, "2.25");
  Choose(again, "9");
  Type(again, "Y");
  Choose(again, "FHA");
  ASSERT_TRUE(again.WaitForText("FHA ACQUISITION")) << again.Text();
  again.Keys("Right Enter");
  Type(again, "150000");
  again.Keys("Enter");
  ASSERT_TRUE(again.WaitFor([&] { return again.At(4, 28, 10) == U" 150000.00"; })) << again.Text();
  const double fhaFee = Number(again.At(7, 65, 9));
  BackToWorksheet(again);
  Figures fha = WorksheetRows(again);
  EXPECT_EQ(fhaFee, versions[1].fee);
  fha.fee = fhaFee;
  ExpectSame(fha, versions[1]);

  OpenBase(again, true);
  Choose(again, "4");
  Type(again, "3");
  again.Keys("Enter");
  Type(again, "2.15");
  Choose(again, "9");
  Type(again, "Y");
  ASSERT_TRUE(again.WaitFor([&] { return Number(again.At(4, 69, 11)) > 135000; }));
  ExpectSame(WorksheetRows(again), versions[2]);

  // W makes version 4 the worksheet, which shows its figures and is unsaved.
  OpenBase(again, true);
  OpenComparison(again);
  again.Keys("Tab Tab W");
  ASSERT_TRUE(again.WaitForText("Enter Choice and Press ENTER")) << again.Text();
  ASSERT_TRUE(again.WaitFor([&] { return Number(again.At(4, 69, 11)) > 135000; }));
  ExpectSame(WorksheetRows(again), versions[2]);
  Choose(again, "Q");
  ASSERT_TRUE(again.WaitForText("Save them first?")) << again.Text();
  again.Keys("n");
  ASSERT_TRUE(again.WaitForText("Your Selection")) << again.Text();
}

// A down payment above the price: that version shows its refusal and the
// other version and the worksheet are untouched. Killed at the comparison,
// the program offers the worksheet with its versions at the next start.
TEST_F(ComparisonE2e, RefusalAndRecoveryAfterAKill) {
  const Home home;
  std::u32string before;
  std::string comparison;
  {
    auto pane = std::make_unique<Pane>(80, 25, "xterm-256color", "", &home);
    TypeSale(*pane);
    before = pane->At(20, 1, 80);
    OpenComparison(*pane);
    Type(*pane, "170000");
    pane->Keys("Tab");
    Type(*pane, "200000");
    ASSERT_TRUE(pane->WaitFor([&] { return pane->At(12, 49, 14) == U"  Down payment"; }))
        << pane->Text();
    EXPECT_TRUE(Shows(*pane, 13, 49, U"     above the"));
    EXPECT_TRUE(Shows(*pane, 3, 49, U"     200000.00"));
    EXPECT_TRUE(Shows(*pane, 2, 35, U"     170000.00"));
    EXPECT_TRUE(Shows(*pane, 15, 35, U"     159800.00")) << "version 2 is worked out";
    EXPECT_TRUE(Shows(*pane, 15, 21, U"     141000.00")) << "the worksheet is untouched";
    comparison = Rows(*pane);
    const pid_t pid = pane->ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    ASSERT_TRUE(Pane::WaitUntil([&] { return kill(pid, 0) != 0; }));
  }
  Pane pane(80, 25, "xterm-256color", "", &home);
  ASSERT_TRUE(pane.WaitForText("Recover it?")) << pane.Text();
  pane.Keys("y");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  EXPECT_EQ(pane.At(20, 1, 80), before);
  OpenComparison(pane);
  EXPECT_EQ(Rows(pane), comparison) << "recovered with its versions";
  BackToWorksheet(pane);
  EXPECT_EQ(pane.At(20, 1, 80), before);
}

}  // namespace

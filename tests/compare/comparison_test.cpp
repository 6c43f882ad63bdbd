// The side-by-side comparison on the test console: each version's figures
// are those the worksheet shows once the same entries are typed on it, W
// makes a version the worksheet, a version that cannot stand says why and
// changes nothing else.
#include "money/comparison.h"

#include <gtest/gtest.h>

#include <string>

#include "app/edit_loop.h"
#include "compare/compare_table.h"
#include "money/calculations.h"
#include "shell/console.h"
#include "state/comparison.h"
#include "support/memory_port.h"
#include "support/session.h"

namespace mv {
namespace {

const std::string kDown = keys::kDown;
const std::string kEsc = keys::kEsc;

// A conventional sale with costs on both sides, some of them on the loan.
Worksheet SaleWithCosts() {
  Worksheet ws;
  ws.BuyerName = "PAT BUYER";
  ws.SellerName = "SAM SELLER";
  ws.PropertyAddress = "12 ELM STREET";
  ws.LoanType = "1";
  ws.SalesPrice = 150000;
  ws.DownPayment = 15000;
  ws.InterestRate = 8;
  ws.TermYears = 30;
  ws.SellerBrokeragePct = 6;
  ws.SellerBrokerage = 9000;
  ws.BuyerPointsPct = 1;
  ws.BuyerOriginationPct = 1;
  ws.BuyerDeedStampRate = 0.2f;
  ws.SellerRecordingFee = 20;
  ws.BuyerRecordingFee = 35;
  ws.BuyerAppraisal = 350;
  ws.BuyerSurvey = 275;
  ws.BuyerTitleInsurance = 612.5f;
  ws.BuyerMipEscrow = 120;
  ws.MonthlyTaxes = 150;
  ws.MonthlyInsurance = 45;
  ws.BuyerCredits = 1000;
  ws.SellerLoanPayoff = 80000;
  return ws;
}

// The eight figures of a version, and of the worksheet.
void ExpectSameFigures(const Worksheet& shown, const Worksheet& version) {
  EXPECT_EQ(shown.LoanAmount, version.LoanAmount);
  EXPECT_EQ(shown.FinancedFee, version.FinancedFee);
  EXPECT_EQ(shown.SellerTotalCost, version.SellerTotalCost);
  EXPECT_EQ(shown.SellerNetProceeds, version.SellerNetProceeds);
  EXPECT_EQ(shown.BuyerTotalCost, version.BuyerTotalCost);
  EXPECT_EQ(shown.BuyerCashAtClosing, version.BuyerCashAtClosing);
  EXPECT_EQ(shown.PrincipalInterest, version.PrincipalInterest);
  EXPECT_EQ(shown.TotalMonthlyPayment, version.TotalMonthlyPayment);
}

struct VersionCase {
  const char* name;
  std::string onWorksheet;  // the entries typed on the worksheet
  std::string inVersion;    // the same typed in version 2, from its sale price
};

class SameAsTheWorksheet : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SameAsTheWorksheet, VersionFiguresAreTheWorksheets) {
  const VersionCase& c = GetParam();
  test::Session typed(c.onWorksheet);
  typed.app.ws = SaleWithCosts();
  EXPECT_FALSE(typed.Run(RunWorksheet));

  test::Session compared("S\r" + c.inVersion);
  compared.app.ws = SaleWithCosts();
  EXPECT_FALSE(compared.Run(RunWorksheet));
  const Version& v = compared.app.versions.versions[0];
  ASSERT_TRUE(v.used);
  const CompareColumns columns = FigureComparison(compared.app.ws, compared.app.fha,
                                                  compared.app.settings, compared.app.versions);
  ASSERT_FALSE(columns.versions[0].Failed()) << columns.versions[0].why;
  // The same entries, and they changed the sale.
  EXPECT_EQ(VersionOf(typed.app.ws), VersionOf(columns.versions[0].ws));
  EXPECT_NE(VersionOf(typed.app.ws), VersionOf(compared.app.ws));
  EXPECT_TRUE(columns.versions[0].NetVsNow != 0 || columns.versions[0].CashVsNow != 0 ||
              columns.versions[0].PaymentVsNow != 0);
  ExpectSameFigures(typed.app.ws, columns.versions[0].ws);
  // The screen shows them: the version's column against the table's cells.
  for (int row = 0; row < kCompareRows; ++row)
    EXPECT_EQ(compared.con.Text(row < kCompareInputs ? 2 + row : 3 + row, 35, 14),
              CompareCell(columns, 1, row))
        << CompareLabel(row);
  EXPECT_FALSE(compared.app.versions.versions[1].used);
  // The entries the version changed show bright, the others as the
  // worksheet's.
  const ScreenModel& scr = compared.con.Screen();
  auto fg = [&scr](int row, int col) { return scr.At(row, col).fg; };
  for (int row = 0; row < kCompareInputs; ++row) {
    const bool changed = CompareCell(columns, 1, row) != CompareCell(columns, 0, row);
    if (scr.At(row + 2, 47).bg != scr.At(row + 2, 33).bg) continue;  // the cursor's cell
    EXPECT_EQ(fg(row + 2, 47) != fg(row + 2, 33), changed) << CompareLabel(row);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, SameAsTheWorksheet,
    ::testing::Values(
        VersionCase{"HigherPrice", "5\r160000\r", "160000\r"},
        VersionCase{"FivePercentDown", "6\r7500\r", kDown + "7500\r"},
        VersionCase{"RateTermAndBrokerage", "8\r7.25\r15\r10\r5\r\r",
                    kDown + kDown + kDown + "7.25\r15\r5\r"},
        VersionCase{
            "Fha", "4\r2\r2.25\r9\rY\rFHA\r" + keys::kRight + "\r155000\r\r" + kEsc,
            kDown + kDown + "2" + kDown + kDown + kDown + kDown + "Y" + kDown + "2.25\r155000\r"},
        VersionCase{"FhaAboveTheMinimum",
                    "4\r2\r2.25\r9\rY\rFHA\r" + keys::kRight + "\r155000\r\r" + kEsc + "6\r2000\r",
                    kDown + kDown + "2" + kDown + kDown + kDown + kDown + "Y" + kDown +
                        "2.25\r155000\r" + kDown + "2000\r"},
        VersionCase{"Va", "4\r3\r\r2.15\r9\rY\r",
                    kDown + kDown + "3" + kDown + kDown + kDown + kDown + "Y" + kDown + "2.15\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// W: the version under the cursor becomes the worksheet, which shows its
// figures and is unsaved; with unsaved changes the question comes first,
// and ESC there stays on the comparison.
TEST(Comparison, WMakesTheVersionTheWorksheet) {
  struct WCase {
    const char* name;
    std::string before;  // typed on the worksheet first
    std::string answer;  // to the unsaved-changes question, if it comes
    bool made;
  };
  const WCase cases[] = {
      {"saved worksheet", "", "", true},
      {"unsaved, let go", "5\r140000\r", "N", true},
      {"unsaved, ESC stays", "5\r140000\r", kEsc, false},
  };
  for (const WCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s(c.before + "S\r" + keys::kTab + "160000\r" + "W" + c.answer);
    s.app.ws = SaleWithCosts();
    EXPECT_FALSE(s.Run(RunWorksheet));
    const Worksheet before = s.app.mark.kept;
    const Version v = s.app.versions.versions[1];
    ASSERT_TRUE(v.used);
    EXPECT_EQ(v.SalesPrice, 160000);
    if (!c.made) {
      EXPECT_EQ(s.app.ws.SalesPrice, 140000);
      EXPECT_EQ(s.con.Text(1, 2, 7), "COMPARE") << "still on the comparison";
      continue;
    }
    EXPECT_EQ(s.con.Text(1, 29, 26), "SALES / PURCHASE WORKSHEET");
    EXPECT_EQ(s.con.Text(4, 17, 11), "  160000.00");
    Worksheet worksheetOfBefore = before;
    FhaFigures fha;
    RecalculateWorksheet(worksheetOfBefore, fha, s.app.settings);
    const VersionFigures f = FigureVersion(worksheetOfBefore, fha, s.app.settings, v);
    ExpectSameFigures(s.app.ws, f.ws);
    EXPECT_TRUE(Unsaved(s.app));
  }
}

// A down payment above the price: the version says so in its column and
// shows no figures; the other versions and the worksheet are untouched,
// and ESC goes back to the worksheet as it was.
TEST(Comparison, RefusedVersionChangesNothingElse) {
  test::Session s("S\r" + keys::kTab + keys::kTab + "170000\r" + keys::kShiftTab + keys::kShiftTab +
                  "200000\r" + kEsc);
  s.app.ws = SaleWithCosts();
  EXPECT_FALSE(s.Run(RunWorksheet));
  const Comparison& c = s.app.versions;
  ASSERT_TRUE(c.versions[0].used && c.versions[2].used);
  EXPECT_FALSE(c.versions[1].used);
  const CompareColumns columns = FigureComparison(s.app.ws, s.app.fha, s.app.settings, c);
  EXPECT_EQ(columns.versions[0].why, "Down payment above the price");
  EXPECT_FALSE(columns.versions[2].Failed());
  EXPECT_EQ(s.app.ws, s.app.mark.kept) << "the worksheet is as it was";
  EXPECT_EQ(s.con.Text(1, 29, 26), "SALES / PURCHASE WORKSHEET");

  test::Session shown("S\r");
  shown.app.ws = SaleWithCosts();
  shown.app.versions = c;
  EXPECT_FALSE(shown.Run(RunWorksheet));
  // Its entries stay; the reason stands over its figures, in words.
  EXPECT_EQ(shown.con.Text(3, 35, 14), "     200000.00");
  EXPECT_EQ(shown.con.Text(12, 35, 14), "  Down payment");
  EXPECT_EQ(shown.con.Text(13, 35, 14), "     above the");
  EXPECT_EQ(shown.con.Text(14, 35, 14), "         price");
  EXPECT_EQ(shown.con.Text(15, 35, 14), std::string(14, ' '));
  EXPECT_EQ(shown.con.Text(12, 63, 14), CompareCell(columns, 3, kCompareInputs));
  EXPECT_NE(shown.con.Text(12, 63, 14), std::string(14, ' '));
}

// What makes a version fail, worked out directly: its reason, and its
// entries over the worksheet, nothing worked out.
TEST(Comparison, ReasonsAVersionFails) {
  struct FailCase {
    const char* why;
    float Version::*entry;
    float value;
  };
  const FailCase cases[] = {
      {"Down payment above the price", &Version::DownPayment, 150000.01f},
      {"A negative entry", &Version::InterestRate, -1},
      {"Overflow", &Version::SellerBrokeragePct, 1e37f},
      {"Division by zero", &Version::InterestRate, 1e-30f},
  };
  Worksheet now = SaleWithCosts();
  FhaFigures fha;
  const Settings settings;
  RecalculateWorksheet(now, fha, settings);
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.why);
    Version v = VersionOf(now);
    v.*c.entry = c.value;
    const VersionFigures f = FigureVersion(now, fha, settings, v);
    EXPECT_EQ(f.why, c.why);
    EXPECT_EQ(VersionOf(f.ws), v);
    EXPECT_EQ(f.ws.SellerBrokerage, now.SellerBrokerage) << "not worked out";
  }
}

// P prints the comparison; V shows the same page first, P there prints it
// and ESC goes back to the comparison as it was.
TEST(Comparison, PrintAndView) {
  struct PrintCase {
    const char* name;
    std::string keys;
    bool prints;
  };
  const PrintCase cases[] = {
      {"P", "P", true},
      {"V, then P", "V" + keys::kPgDn + "P", true},
      {"V, then ESC", "V" + kEsc, false},
  };
  std::string printed;
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s("S\r160000\r" + c.keys);
    MemoryPort port;
    s.app.printer = &port;
    s.app.ws = SaleWithCosts();
    EXPECT_FALSE(s.Run(RunWorksheet));
    EXPECT_EQ(s.con.Text(2, 35, 14), "     160000.00") << "back on the comparison";
    if (!c.prints) {
      EXPECT_EQ(port.bytes, "");
      continue;
    }
    EXPECT_NE(port.bytes.find("SIDE-BY-SIDE COMPARISON"), std::string::npos);
    EXPECT_NE(port.bytes.find(" SALE PRICE ........     150000.00     160000.00\r\n"),
              std::string::npos);
    EXPECT_EQ(std::count(port.bytes.begin(), port.bytes.end(), '\f'), 1);
    if (printed.empty()) printed = port.bytes;
    EXPECT_EQ(port.bytes, printed) << "V prints what P prints";
  }
}

// A version typed is a change the unsaved-changes question counts, as the
// recovery file does; clearing it again leaves nothing unsaved.
TEST(Comparison, VersionsCountAsUnsavedChanges) {
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared again" : "typed");
    test::Session s("S\r160000\r" + (cleared ? keys::kUp + std::string("\0S", 2) : "") + kEsc +
                    "Q\r");
    s.app.ws = SaleWithCosts();
    const bool ended = s.Run(RunWorksheet);
    EXPECT_EQ(ended, cleared) << "Q leaves at once only with nothing unsaved";
    EXPECT_EQ(Unsaved(s.app), !cleared);
    if (!cleared) {
      EXPECT_NE(s.con.Row(23).find("The worksheet has changes that are not saved."),
                std::string::npos);
    }
  }
}

// Del clears the version under the cursor; an empty entry, or one let go
// with ESC, changes nothing.
TEST(Comparison, ClearingAndEntriesThatChangeNothing) {
  const std::string del = std::string("\0S", 2);
  struct KeyCase {
    const char* name;
    std::string keys;
    bool used;
  };
  const KeyCase cases[] = {
      {"typed, then cleared", "160000\r" + keys::kUp + del, false},
      {"empty entry", "\r", false},
      {"entry let go", "16" + kEsc, false},
      {"typed", "16\b70000\r", true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s("S\r" + c.keys);
    s.app.ws = SaleWithCosts();
    EXPECT_FALSE(s.Run(RunWorksheet));
    EXPECT_EQ(s.app.versions.versions[0].used, c.used);
    if (c.used) {
      EXPECT_EQ(s.app.versions.versions[0].SalesPrice, 170000);
    }
    EXPECT_EQ(s.app.ws, s.app.mark.kept);
  }
}

}  // namespace
}  // namespace mv

// The look at a report before it is printed: the worksheet's V and the
// amortize menu's L, driven by keys and read back from the screen.
#include "reports/report_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortization/amortization.h"
#include "app/edit_loop.h"
#include "reports/estimates.h"
#include "reports/print_layout.h"
#include "reports/report_fixture.h"
#include "reports/schedule.h"
#include "worksheet/screen_helpers.h"

namespace mv::test {
namespace {

const std::string kPgDn = keys::kPgDn, kPgUp = keys::kPgUp, kDown = keys::kDown, kUp = keys::kUp,
                  kRight = keys::kRight, kLeft = keys::kLeft, kHome = keys::kHome,
                  kEnd = keys::kEnd;

std::string Repeat(const std::string& key, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += key;
  return out;
}

// What the print choice sends for a typed choice.
std::string Printed(const std::string& choice, const Worksheet& ws = FilledFhaWorksheet()) {
  PrintSession s(choice + "\r", ws);
  s.Run(PrintChoice);
  return s.port.bytes;
}

// The report's pages as lines of screen text, as the layout gives them.
std::vector<std::vector<std::string>> PageLines(const std::string& bytes) {
  std::vector<std::vector<std::string>> pages;
  for (const PrintPage& page : LayOutReport(bytes, 0)) {
    pages.emplace_back();
    for (const PrintLine& line : page.lines) pages.back().push_back(LineText(line));
  }
  return pages;
}

// Rows 1 to 24 as the view should show them from line top, column left on.
std::string ExpectedRows(const std::vector<std::string>& page, std::size_t top, std::size_t left) {
  std::string out;
  for (std::size_t row = 0; row < 24; ++row) {
    std::string line = top + row < page.size() ? page[top + row] : "";
    line = left < line.size() ? line.substr(left, 80) : "";
    line.erase(line.find_last_not_of(' ') + 1);  // the screen's text has no trailing blanks
    out += line + "\n";
  }
  return out;
}

std::string Rows1To24(const ScreenModel& scr) {
  const std::string shown = Shown(scr);
  return shown.substr(0, shown.rfind('\n', shown.size() - 2) + 1);
}

TEST(ReportView, BuyerEstimatePageTwo) {
  PrintSession s("B\r]");
  s.app.ws = FilledFhaWorksheet();
  EXPECT_FALSE(s.Run(ViewChoice));
  const ScreenModel& scr = s.con.Screen();
  EXPECT_EQ(RowUtf8(scr, 25),
            " Page 2 of 2, lines 1-24 of 76 ─ P prints, ESC returns           ← →  [ ] pages ");
  EXPECT_EQ(ColoursAt(scr, 25, 1), kStatus);
  EXPECT_EQ(ColoursAt(scr, 1, 1), kNormal);
  // Page 2 opens with its heading on the sixth line.
  EXPECT_EQ(Rows1To24(scr).substr(0, 104), "\n\n\n\n\n" + std::string(33, ' ') +
                                               "BUYER'S ESTIMATED COSTS\n\n\n" +
                                               std::string(14, ' ') + "BUYER:   JANE Q. PURCHASER");
  EXPECT_EQ(Rows1To24(scr), ExpectedRows(PageLines(Printed("B"))[1], 0, 0));
  EXPECT_TRUE(s.port.bytes.empty());
  EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{2000, 3}}));  // the question's beep
}

// The keys that move the view, from the first page of the buyer's estimate
// (78 lines on page 1, its condensed disclaimer on page 2 reaches column 128).
TEST(ReportView, KeysMoveThroughThePages) {
  const auto pages = PageLines(Printed("B"));
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 78u);
  const std::size_t lastTop = pages[0].size() - 24, lastTop2 = pages[1].size() - 24;
  const struct {
    const char* name;
    std::string keys;
    std::size_t page, top, left;
  } cases[] = {
      {"first page", "", 0, 0, 0},
      {"down a line", kDown + kDown, 0, 2, 0},
      {"up at the top stays", kUp, 0, 0, 0},
      {"page up on the first page stays", kPgUp, 0, 0, 0},
      {"a screen down", kPgDn, 0, 24, 0},
      {"space is a screen down", " ", 0, 24, 0},
      {"screens down stop at the foot", kPgDn + kPgDn + " ", 0, lastTop, 0},
      {"a screen down at the foot turns the page", Repeat(kPgDn, 4), 1, 0, 0},
      {"a screen up", kPgDn + kPgDn + kDown + kPgUp, 0, 25, 0},
      {"a screen up stops at the top", kPgDn + kDown + kPgUp + kPgUp, 0, 0, 0},
      {"a screen up from the top of page 2", "]" + kPgUp, 0, lastTop, 0},
      {"down to the foot", Repeat(kDown, lastTop), 0, lastTop, 0},
      {"and on past it turns the page", Repeat(kDown, lastTop + 1), 1, 0, 0},
      {"up from the top of page 2", "]" + kUp, 0, lastTop, 0},
      {"] turns the page", kDown + "]", 1, 0, 0},
      {"] on the last page stays", "]]", 1, 0, 0},
      {"[ turns back to the page's top", "]" + kDown + "[", 0, 0, 0},
      {"[ on the first page goes to its top", kPgDn + "[", 0, 0, 0},
      {"End: the last line", kEnd, 1, lastTop2, 0},
      {"a screen down at the end stays", kEnd + kPgDn + kDown, 1, lastTop2, 0},
      {"Home: the first line", kEnd + kUp + kHome, 0, 0, 0},
      {"sideways on page 1 does nothing", kRight, 0, 0, 0},
      {"sideways on page 2", "]" + kRight + kRight, 1, 0, 20},
      {"sideways to the widest line", "]" + Repeat(kRight, 7), 1, 0, 50},
      {"and back", "]" + kRight + kRight + kLeft, 1, 0, 10},
      {"other keys do nothing", "]x\r", 1, 0, 0},
  };
  for (const auto& c : cases) {
    PrintSession s("B\r" + c.keys);
    s.app.ws = FilledFhaWorksheet();
    s.Run(ViewChoice);
    const std::size_t lines = pages[c.page].size();
    const std::string where =
        " Page " + std::to_string(c.page + 1) + " of 2, lines " + std::to_string(c.top + 1) + "-" +
        std::to_string(std::min(c.top + 24, lines)) + " of " + std::to_string(lines) + " ";
    EXPECT_EQ(Cp437ToUtf8(s.con.Text(25, 1, 60)).substr(0, where.size()), where) << c.name;
    EXPECT_EQ(Rows1To24(s.con.Screen()), ExpectedRows(pages[c.page], c.top, c.left)) << c.name;
  }
}

// P in the view prints what P prints, and leaves the worksheet's screen
// behind it; ESC prints nothing and changes nothing.
TEST(ReportView, PrintsAsThePrintChoiceOrLeavesAllAsItWas) {
  for (const char* choice : {"S", "b", "W"}) {
    const Worksheet ws = FilledFhaWorksheet();
    PrintSession printed(std::string(choice) + "\r", ws);
    printed.Run(PrintChoice);

    PrintSession viewed(std::string(choice) + "\r" + kPgDn + "P", ws);
    Put(viewed.app, 10, 10, "UNDER THE VIEW");
    const ScreenModel before = viewed.con.Screen();
    EXPECT_TRUE(viewed.Run(ViewChoice)) << choice;
    EXPECT_EQ(viewed.port.bytes, printed.port.bytes) << choice;
    EXPECT_EQ(viewed.port.opens, 1) << choice;
    EXPECT_EQ(viewed.app.ws.BuyerCashAtClosing, printed.app.ws.BuyerCashAtClosing) << choice;
    EXPECT_EQ(viewed.con.Text(10, 10, 14), "UNDER THE VIEW");

    PrintSession left(std::string(choice) + "\r" + kPgDn + kRight + "\x1b", ws);
    Put(left.app, 10, 10, "UNDER THE VIEW");
    EXPECT_TRUE(left.Run(ViewChoice)) << choice;
    EXPECT_EQ(left.port.opens, 0) << choice;
    EXPECT_EQ(left.app.ws.BuyerCashAtClosing, ws.BuyerCashAtClosing) << choice;  // untouched
    EXPECT_EQ(left.app.fha.FhaAppraisalLimit, 123165);
    // Everything but the question's row is as it was, colours included.
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols && row != 23; ++col)
        ASSERT_EQ(left.con.At(row, col), before.At(row, col)) << choice << row << "," << col;
  }
  // A choice other than B, S or W shows nothing.
  PrintSession none("X\r");
  EXPECT_TRUE(none.Run(ViewChoice));
  EXPECT_EQ(none.con.Text(25, 1, 5), std::string(5, ' '));
}

// In the worksheet: V, a look, ESC; the worksheet comes back as it was.
TEST(ReportView, WorksheetAsItWasAfterEsc) {
  PrintSession plain;
  plain.app.ws = ConventionalSale();
  plain.Run(RunWorksheet);

  PrintSession looked("V\rB\r" + kPgDn + kDown + "\x1b");
  looked.app.ws = ConventionalSale();
  looked.Run(RunWorksheet);
  EXPECT_EQ(looked.con.KeysLeft(), 0u);
  EXPECT_EQ(Shown(looked.con.Screen()), Shown(plain.con.Screen()));
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      ASSERT_EQ(looked.con.At(row, col), plain.con.At(row, col)) << row << "," << col;
  EXPECT_TRUE(looked.port.bytes.empty());
}

TEST(ReportView, ScheduleFromTheAmortizeMenu) {
  PrintSession printed("AP");
  printed.Run(ShowAmortizationWorksheet);
  ASSERT_FALSE(printed.port.bytes.empty());

  // The key shows on row 24 while the menu waits.
  PrintSession menu("A");
  menu.Run(ShowAmortizationWorksheet);
  EXPECT_EQ(Cp437ToUtf8(menu.con.Text(24, 1, 51)),
            "   ◄L► Look at the printed schedule before printing");
  EXPECT_EQ(ColoursAt(menu.con.Screen(), 24, 5), kBright);

  PrintSession look("Al]");
  look.Run(ShowAmortizationWorksheet);
  const auto pages = PageLines(printed.port.bytes);
  EXPECT_EQ(look.con.Text(25, 1, 13), " Page 2 of " + std::to_string(pages.size()) + ",");
  EXPECT_EQ(Rows1To24(look.con.Screen()), ExpectedRows(pages[1], 0, 0));

  PrintSession viewed("AL" + kPgDn + "P");
  viewed.Run(ShowAmortizationWorksheet);
  EXPECT_EQ(viewed.port.bytes, printed.port.bytes);
  EXPECT_EQ(viewed.con.Text(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(viewed.con.Text(2, 28, 22), "AMORTIZATION WORKSHEET");

  // ESC: back on the amortization worksheet, nothing printed.
  PrintSession left("AL\x1b");
  left.Run(ShowAmortizationWorksheet);
  EXPECT_TRUE(left.port.bytes.empty());
  EXPECT_EQ(left.con.Text(2, 28, 22), "AMORTIZATION WORKSHEET");

  // No loan, no schedule: nothing to look at, the menu comes back.
  PrintSession noLoan("AL");
  noLoan.app.ws.TermYears = 0;
  noLoan.Run(ShowAmortizationWorksheet);
  EXPECT_EQ(noLoan.con.Text(2, 28, 22), "AMORTIZATION WORKSHEET");
  EXPECT_TRUE(noLoan.port.bytes.empty());
}

}  // namespace
}  // namespace mv::test

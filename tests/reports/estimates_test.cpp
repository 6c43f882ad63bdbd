// The printed estimates and FHA worksheet: golden bytes for one filled
// worksheet, the print prompt, the FHA variants and the readiness check.
#include "reports/estimates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "reports/golden.h"
#include "reports/report_fixture.h"
#include "worksheet/screen_helpers.h"

namespace mv::test {
namespace {

// Runs the print entry with the typed choice; the bytes sent.
std::string Print(const std::string& choice, const Worksheet& ws, int printerType = 0) {
  // The return ends the typed line; without it the prompt would run out of keys and Run would
  // return false, as in PromptOnRow23WithBeepAndLineReadAt59.
  PrintSession s(choice + "\r", ws);
  s.app.settings.PrinterType = printerType;
  EXPECT_TRUE(s.Run(PrintChoice));
  EXPECT_FALSE(s.port.open);
  return s.port.bytes;
}

// Lines of a print-out, CR LF taken off.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // The bound includes the size itself, so bytes that end in CR LF give one last empty line.
  // "a\r\n" gives "a" and "": the second pass starts at 3, finds no line end and moves on to 5,
  // which ends the loop. A form feed is not a line end here and stays in its line.
  while (at <= bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// The line that holds text, or "" when none does.
std::string LineWith(const std::string& bytes, const std::string& text) {
  // The first match from the top wins, so the text searched for must not also occur in an earlier
  // line of the sheet.
  for (const std::string& line : Lines(bytes))
    if (line.find(text) != std::string::npos) return line;
  return "";
}

struct GoldenCase {
  // Names both the test and its kept file: seller_epson is compared with seller_epson.prn.
  const char* name;
  const char* choice;
  int printerType;
};

class EstimateGolden : public ::testing::TestWithParam<GoldenCase> {};

// One filled worksheet (an FHA sale, so that the FHA worksheet has figures
// to print) through every sheet.
TEST_P(EstimateGolden, MatchesKeptBytes) {
  const GoldenCase& c = GetParam();
  EXPECT_TRUE(MatchesGolden(std::string(c.name) + ".prn",
                            Print(c.choice, FilledFhaWorksheet(), c.printerType)));
}

// The LaserJet cases type their letter in lower case and the Epson cases in upper case, so both
// spellings are covered for each sheet.
INSTANTIATE_TEST_SUITE_P(Sheets, EstimateGolden,
                         ::testing::Values(GoldenCase{"seller_epson", "S", 0},
                                           GoldenCase{"seller_laserjet", "s", 2},
                                           GoldenCase{"buyer_epson", "B", 0},
                                           GoldenCase{"buyer_laserjet", "b", 2},
                                           GoldenCase{"fha_worksheet_epson", "W", 0},
                                           GoldenCase{"fha_worksheet_laserjet", "w", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Estimates, ProprinterBytesAreTheEpsonBytes) {
  for (const char* choice : {"S", "B", "W"}) {
    const Worksheet ws = FilledFhaWorksheet();
    EXPECT_EQ(Print(choice, ws, 0), Print(choice, ws, 1)) << choice;
  }
}

// A type without control codes: text, line ends and page ends only, with
// every line of the Epson print-out's text still there.
TEST(Estimates, OtherPrinterTypesGetTextAndPageEndsOnly) {
  // The second value is the number of form feeds expected: one page for the seller, two each for
  // the buyer and the FHA worksheet.
  for (const auto& [choice, pages] : {std::pair{"S", 1}, std::pair{"B", 2}, std::pair{"W", 2}}) {
    const Worksheet ws = FilledFhaWorksheet();
    const std::string plain = Print(choice, ws, 7);
    for (char c : plain) {
      const auto b = static_cast<unsigned char>(c);
      // An escape byte (27) fails here, while the code page 437 characters from 128 up count as
      // text.
      EXPECT_TRUE(b >= 32 || b == '\r' || b == '\n' || b == '\f') << choice << ": byte " << int(b);
    }
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\f'), pages) << choice;
    EXPECT_EQ(plain.substr(plain.size() - 3), "\f\r\n") << choice;
    const std::string epson = Print(choice, ws, 0);
    for (const std::string& line : Lines(epson)) {
      std::string text;
      // This drops control bytes only. The printable part of an escape sequence stays behind, such
      // as the 0 of ESC 0.
      for (char c : line)
        if (static_cast<unsigned char>(c) >= 32) text += c;
      const std::size_t start = text.find_first_not_of(' ');
      // Lines with fewer than 10 characters after their leading blanks are passed over, which also
      // skips a line holding just the remains of a printer code. The indent is left out of the
      // comparison.
      if (start == std::string::npos || text.size() - start < 10) continue;
      EXPECT_NE(plain.find(text.substr(start)), std::string::npos) << choice << ": " << text;
    }
  }
}

// The whole line typed decides; anything but B, S or W prints nothing and
// leaves no trace at the destination.
TEST(Estimates, ChoiceIsTheWholeLine) {
  struct Case {
    const char* keys;
    const char* first;  // the sheet's first line of text, or "" for none
  } cases[] = {
      {"s\r", "SELLER'S ESTIMATED PROCEEDS"},
      {"b\r", "BUYER'S ESTIMATED COSTS"},
      {"W\r", "FHA ACQUISITION: WORKSHEET"},
      {"S \r", ""},
      {"SS\r", ""},
      {"\r", ""},
      {"\x1b\r", ""},
      {"x\r", ""},
  };
  for (const Case& c : cases) {
    PrintSession s(c.keys, FilledFhaWorksheet());
    ASSERT_TRUE(s.Run(PrintChoice)) << c.keys;
    // A refused choice must not even open the port, since opening alone could leave a trace at the
    // destination.
    if (*c.first == '\0') {
      EXPECT_EQ(s.port.opens, 0) << c.keys;
      EXPECT_EQ(s.port.bytes, "") << c.keys;
    } else {
      EXPECT_EQ(s.port.opens, 1) << c.keys;
      EXPECT_NE(s.port.bytes.find(c.first), std::string::npos) << c.keys;
    }
    EXPECT_FALSE(s.port.open);
  }
}

TEST(Estimates, PromptOnRow23WithBeepAndLineReadAt59) {
  // No return is typed, so the keys run out inside the prompt. Run then returns false and the
  // prompt is still on the screen to be examined.
  PrintSession s("ab");
  EXPECT_FALSE(s.Run(PrintChoice));
  EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{2000, 3}}));
  EXPECT_EQ(s.con.Text(23, 1, 19), std::string(19, ' '));
  // The prompt's 38 characters fill columns 20 to 57; column 58 stays blank and the typed line
  // starts at 59.
  EXPECT_EQ(Cp437ToUtf8(s.con.Text(23, 20, 38)), "◄B► Buyer ◄S► Seller ◄W► FHA Worksheet");
  EXPECT_EQ(s.con.Text(23, 59, 2), "ab");
  EXPECT_EQ(s.port.opens, 0);
}

TEST(Estimates, NotReadyWarnsAndSendsNothing) {
  // 0xD0 is 0x90, which FhaPage1NotReadyPrintsNeitherPage takes as ready, with bit 0x40 added, so
  // that bit alone is enough to refuse.
  for (const std::uint8_t status : {0x10, 0x30, 0x08, 0xD0}) {
    PrintSession s("S\r");
    s.port.status = status;
    // Fills the row first, so that the checks below show the warning blanking all 80 columns and
    // not just its own 26.
    Put(s.app, 23, 1, std::string(80, 'x'));
    ASSERT_TRUE(s.Run(PrintChoice));
    EXPECT_EQ(s.port.bytes, "");
    EXPECT_EQ(s.port.opens, 0);
    // Both keys are still waiting, so the status is checked before the prompt reads anything.
    EXPECT_EQ(s.con.KeysLeft(), 2u) << "no prompt was read";
    EXPECT_EQ(s.con.beeps, (std::vector<BeepRecord>{{2000, 3}}));
    ASSERT_EQ(s.con.pauses, std::vector<double>{3});
    // The screen as it was during the pause; by the time Run returns, the row has been cleared
    // again.
    const ScreenModel& shown = s.con.pauseShots[0];
    EXPECT_EQ(shown.Text(23),
              std::string(24, ' ') + "      Printer not ready   " + std::string(30, ' '));
    EXPECT_EQ(ColoursAt(shown, 23, 31), (Colours{7, 4}));
    EXPECT_EQ(s.con.Row(23), std::string(80, ' '));
    EXPECT_FALSE(s.con.Screen().CursorVisible());
  }
}

TEST(Estimates, SalePriceRowOfTheSellerEstimate) {
  const std::string bytes = Print("S", FilledWorksheet());
  // 14 blanks, a label of 30 characters and 19 blanks put the dollar sign in column 64.
  EXPECT_NE(bytes.find(std::string(14, ' ') + "CONTRACT SALES PRICE.........." +
                       std::string(19, ' ') + "$ 125000.00\r\n"),
            std::string::npos);
  // Percentages without picture start at their column.
  EXPECT_EQ(LineWith(bytes, "DISCOUNTS").substr(14, 22),
            "DISCOUNTS....   " + std::string(" 2 Pts"));
  EXPECT_EQ(LineWith(bytes, "LOAN ORIGINATE").substr(14, 16 + 4), "LOAN ORIGINATE * 0 %");
  EXPECT_EQ(LineWith(bytes, "BROKERAGE").substr(14, 20), "BROKERAGE....  6 %  ");
}

// A figure too wide for its picture keeps to the picture: whole dollars
// after "%" where they fit, stars where not, and the line around it stays
// as it is for every sheet.
TEST(Estimates, WideFiguresKeepToTheirPictures) {
  Worksheet wide = FilledFhaWorksheet();
  // Still above 50000 like the sale price it replaces, so the FHA worksheet keeps its 95 % block
  // and the line counts can be compared.
  wide.SalesPrice = 12345678901.0f;
  wide.SellerTransferFee = 99999999999999.0f;
  wide.SellerNetProceeds = -100000000376832.0f;
  wide.BuyerTransferFee = 12345678;
  for (const char* choice : {"S", "B", "W"}) {
    SCOPED_TRACE(choice);
    const std::vector<std::string> plain = Lines(Print(choice, FilledFhaWorksheet()));
    const std::vector<std::string> shown = Lines(Print(choice, wide));
    ASSERT_EQ(shown.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
      EXPECT_EQ(shown[i].size(), plain[i].size()) << shown[i];
  }
  const std::string seller = Print("S", wide);
  // The field is 11 characters wide, as in "$ 125000.00". After "$%" nine places are left, too few
  // for the eleven digits of this price, so they are starred. The buyer's transfer fee below has
  // eight digits, which fit, and loses only its cents.
  EXPECT_NE(LineWith(seller, "CONTRACT SALES PRICE").find("$%*********"), std::string::npos)
      << LineWith(seller, "CONTRACT SALES PRICE");
  EXPECT_NE(LineWith(Print("B", wide), "TRANSFER").find("%12345678 "), std::string::npos)
      << LineWith(Print("B", wide), "TRANSFER");
}

// A name that reaches the date's column pushes "Date" to a line of its own.
TEST(Estimates, LongNamesPutTheDateOnTheNextLine) {
  struct Case {
    const char* choice;
    // A pointer to member, so that one loop can set the seller's name for S and the buyer's for B.
    std::string Worksheet::*name;
    std::size_t longest;  // the longest name that keeps the date on its line
  } cases[] = {{"S", &Worksheet::SellerName, 35}, {"B", &Worksheet::BuyerName, 36}};
  for (const Case& c : cases) {
    // Tries both sides of the limit: a seller's name of 35 letters keeps the date on its line, and
    // one of 36 moves it to the next line, in the same column after 59 blanks.
    for (std::size_t n : {c.longest, c.longest + 1}) {
      Worksheet ws = FilledWorksheet();
      ws.*c.name = std::string(n, 'N');
      const std::vector<std::string> lines = Lines(Print(c.choice, ws));
      const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(std::string(n, 'N')) != std::string::npos;
      });
      ASSERT_NE(at, lines.end());
      const std::string date = std::string(59, ' ') + "Date 12-22-2026";
      if (n == c.longest) {
        EXPECT_EQ(at->substr(59), "Date 12-22-2026") << c.choice << n;
      } else {
        EXPECT_EQ(at->find("Date"), std::string::npos) << c.choice << n;
        EXPECT_EQ(*(at + 1), date) << c.choice << n;
      }
    }
  }
}

TEST(Estimates, FhaLoanLinesOfTheBuyerEstimate) {
  Worksheet ws = FilledFhaWorksheet();
  // DownPayment 6892.50 less the buyer's allowable costs 2860.25.
  const std::string fha = Print("B", ws);
  EXPECT_EQ(LineWith(fha, "LOAN TYPE:"), std::string(14, ' ') + "LOAN TYPE: FHA");
  EXPECT_NE(LineWith(fha, "FHA ACQUISITION AMOUNT").find("$ 127850.00"), std::string::npos);
  EXPECT_NE(LineWith(fha, "LESS: FHA REQD TO CLOSE").find("$   4032.25"), std::string::npos);
  EXPECT_NE(LineWith(fha, "PLUS: FHA REQD TO CLOSE").find("$   4032.25"), std::string::npos);
  // 4032.25 plus closing costs of 8633.17. The conventional sheet below adds the full down payment
  // instead: 6892.50 + 8633.17 = 15525.67.
  EXPECT_NE(LineWith(fha, "TOTAL INVESTMENT").find("$  12665.42"), std::string::npos);
  EXPECT_EQ(LineWith(fha, "CONTRACT PURCHASE PRICE"), "");
  // The two leading blanks matter: "PLUS: DOWN PAYMENT" has one blank before DOWN and so does not
  // match.
  EXPECT_EQ(LineWith(fha, "  DOWN PAYMENT ......"), "");

  ws.LoanType = "1";
  const std::string conv = Print("B", ws);
  EXPECT_NE(LineWith(conv, "CONTRACT PURCHASE PRICE").find("$ 125000.00"), std::string::npos);
  EXPECT_NE(LineWith(conv, "  DOWN PAYMENT ......").find("$   6892.50"), std::string::npos);
  EXPECT_NE(LineWith(conv, "PLUS: DOWN PAYMENT").find("$   6892.50"), std::string::npos);
  EXPECT_NE(LineWith(conv, "TOTAL INVESTMENT").find("$  15525.67"), std::string::npos);
  EXPECT_EQ(LineWith(conv, "FHA REQD"), "");
  // The FHA lines take the place of the conventional ones, so the sheet keeps its length for
  // either loan type.
  EXPECT_EQ(Lines(conv).size(), Lines(fha).size());

  // An unknown or empty type leaves the label with nothing after it, and the sheet still prints.
  for (const char* type : {"", "4", "x"}) {
    ws.LoanType = type;
    EXPECT_EQ(LineWith(Print("B", ws), "LOAN TYPE:"), std::string(14, ' ') + "LOAN TYPE: ") << type;
  }
}

// The block follows the sale price, not the acquisition amount.
TEST(Estimates, FhaMaximumMortgageBlockFollowsTheSalePrice) {
  Worksheet ws = FilledFhaWorksheet();
  // Each run puts the acquisition amount on the other side of 50000 from the sale price, so a
  // block chosen by the wrong field would show. A price of exactly 50000 still gets 97 %; the next
  // cent gets 95 %.
  ws.FhaAcquisition = 49000;
  ws.SalesPrice = 50000.01f;
  const std::string high = Print("W", ws);
  ws.SalesPrice = 50000;
  ws.FhaAcquisition = 51000;
  const std::string low = Print("W", ws);
  EXPECT_NE(high.find("MAXIMUM MORTGAGE IS 95 %"), std::string::npos);
  EXPECT_NE(high.find("$121457.50\r\n" + std::string(63, ' ') + "+    500.00\r\n"),
            std::string::npos);
  EXPECT_EQ(high.find("97 %"), std::string::npos);
  EXPECT_NE(low.find("MAXIMUM MORTGAGE IS 97 %"), std::string::npos);
  EXPECT_EQ(low.find("95 %"), std::string::npos);
  // The 95 % block is five lines longer than the 97 % one.
  EXPECT_EQ(Lines(high).size(), Lines(low).size() + 5);
  // From the payment total to the first page end: the rest of page 1 must not depend on which
  // block was printed above it.
  const auto tail = [](const std::string& b) {
    const std::size_t from = b.find("TOTAL ESTIMATED PAYMENT");
    return b.substr(from, b.find('\f') - from);
  };
  EXPECT_EQ(tail(high), tail(low));
}

TEST(Estimates, FhaWorksheetLeavesThePage2CashInTheRecord) {
  PrintSession s("W\r", FilledFhaWorksheet());
  ASSERT_TRUE(s.Run(PrintChoice));
  // 6892.50 - 5300 - 2860.25 + 8633.17
  EXPECT_FLOAT_EQ(s.app.ws.BuyerCashAtClosing, 7365.42f);
  EXPECT_NE(LineWith(s.port.bytes, "TOTAL CASH REQUIRED").find("$  7365.42"), std::string::npos);
  EXPECT_NE(LineWith(s.port.bytes, "TOTAL INVESTMENT").find("$ 12665.42"), std::string::npos);
}

TEST(Estimates, FhaPage1NotReadyPrintsNeitherPage) {
  PrintSession s("W\r", FilledFhaWorksheet());
  // Ready for the print entry, not for page 1.
  struct Flaky : MemoryPort {
    int asked = 0;
    // The first call, from the print entry, gets ready; later calls get not ready.
    std::uint8_t Status() override { return ++asked == 1 ? 0x90 : 0x30; }
  } port;
  s.app.printer = &port;
  ASSERT_TRUE(s.Run(PrintChoice));
  // One question from the entry and one from page 1. Page 2 does not ask again, because it is
  // given up along with page 1.
  EXPECT_EQ(port.asked, 2);
  EXPECT_EQ(port.bytes, "");
  ASSERT_EQ(s.con.pauseShots.size(), 1u);
  EXPECT_EQ(s.con.pauseShots[0].Text(23, 25, 26), "      Printer not ready   ");
  // Page 2 was not reached, so its cash figure has not been written to the record.
  EXPECT_FLOAT_EQ(s.app.ws.BuyerCashAtClosing, FilledFhaWorksheet().BuyerCashAtClosing);
}

std::string Trimmed(std::string line) {
  // A line of blanks gives "": the search finds nothing, npos + 1 wraps to 0 and the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line.erase(0, line.find_first_not_of(' '));
}

// Row 24 while a report waits on a slow destination, and after it, for the
// 2 seconds of its pause: where the report went, or that it was given up.
TEST(Estimates, Row24SaysWhereTheReportGoes) {
  const struct {
    const char* name;
    std::string keys;
    // How often the port keeps the report waiting. In the last case the ESC after the choice is
    // read during that wait and gives the report up.
    int stalls;
    const char* after;
    bool printed;
  } cases[] = {
      {"sent", "S\r", 0, "Seller's estimate sent to morvaldeen.prn", true},
      {"slow", "B\r", 2, "Buyer's estimate sent to morvaldeen.prn", true},
      {"fha", "W\r", 0, "FHA worksheet sent to morvaldeen.prn", true},
      {"given up", "S\r\x1b", 1, "Seller's estimate given up: nothing more went to morvaldeen.prn",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintSession s(c.keys);
    s.port.stalls = c.stalls;
    // Giving a report up is a normal end, not a failure, so Run returns true for that case too.
    EXPECT_TRUE(s.Run(PrintChoice));
    EXPECT_EQ(s.port.bytes.empty(), !c.printed);
    // The waiting line appears only when the port stalls; a report that goes straight through does
    // not show it.
    ASSERT_EQ(s.con.refreshShots.empty(), c.stalls == 0);
    if (c.stalls > 0) {
      const ScreenModel& waiting = s.con.refreshShots[0];
      EXPECT_EQ(Trimmed(waiting.Text(24)), "Printing to morvaldeen.prn ...  ESC cancels");
      EXPECT_EQ(ColoursAt(waiting, 24, 40), kStatus);
    }
    ASSERT_EQ(s.con.pauses, std::vector<double>{2});
    EXPECT_EQ(Trimmed(s.con.pauseShots[0].Text(24)), c.after);
    EXPECT_EQ(s.con.Row(24), std::string(80, ' '));  // the row as it was
  }
}

// A destination that fails half-way: the trap's message, the worksheet as
// it was, and the worksheet running again.
TEST(Estimates, FailingPrinterGoesToTheTrap) {
  // P opens the print entry, S picks the sheet and Q leaves the worksheet. Q can only be used up
  // if the worksheet runs again after the trap, which the check for no keys left proves.
  PrintSession s("P\rS\rQ\r");
  s.port.failAfter = 2000;
  const Worksheet before = s.app.ws;
  ASSERT_TRUE(s.Run([](App& app) { RunTrapped(app, true, RunWorksheet); }));
  EXPECT_EQ(s.con.KeysLeft(), 0u);
  EXPECT_FALSE(s.port.open);
  EXPECT_EQ(s.port.opens, 1);
  const auto trap =
      std::find_if(s.con.pauseShots.begin(), s.con.pauseShots.end(), [](const ScreenModel& m) {
        return m.Text(23, 25, 36) == "         Invalid Entry Try Again    ";
      });
  EXPECT_NE(trap, s.con.pauseShots.end());
  // The trap's own beep; the print prompt sounds 2000, 3 instead.
  EXPECT_NE(std::find(s.con.beeps.begin(), s.con.beeps.end(), BeepRecord{2500, 2}),
            s.con.beeps.end());
  EXPECT_EQ(s.app.ws.SellerName, before.SellerName);
  EXPECT_EQ(s.app.ws.SellerLoanPayoff, before.SellerLoanPayoff);

  // With row 24 saying why, and nothing of the print prompt beside it.
  DestinationPort failing("|cat >/dev/null; exit 1");
  PrintSession f("P\rS\rQ\r");
  f.app.printer = &failing;
  f.Run([](App& app) { RunTrapped(app, true, RunWorksheet); });
  const auto told =
      std::find_if(f.con.pauseShots.begin(), f.con.pauseShots.end(), [](const ScreenModel& m) {
        return m.Text(23, 25, 36) == "         Invalid Entry Try Again    ";
      });
  ASSERT_NE(told, f.con.pauseShots.end());
  EXPECT_EQ(Trimmed(told->Text(24)),
            "Cannot print to |cat >/dev/null; exit 1: the command ended with status 1");
  // The trap's message starts at column 25, but the prompt began at 20, so its first five columns
  // would show if the row were not cleared.
  EXPECT_EQ(told->Text(23, 1, 24), std::string(24, ' '));
}

}  // namespace
}  // namespace mv::test

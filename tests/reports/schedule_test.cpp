// The printed amortization schedule.
#include "reports/schedule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "money/loan_math.h"
#include "reports/golden.h"
#include "reports/report_fixture.h"

namespace mv::test {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

struct Row {
  int number;
  double balance, interest, principal, total;
};

// The payment and summary lines, in order.
std::vector<Row> Rows(const std::string& bytes, std::vector<Row>* summaries) {
  std::vector<Row> rows;
  bool summary = false;
  for (const std::string& line : Lines(bytes)) {
    if (line.find("ENDING") != std::string::npos) summary = true;
    Row r{};
    if (line.size() == 72 && std::sscanf(line.c_str(), "%d %lf %lf %lf %lf", &r.number, &r.balance,
                                         &r.interest, &r.principal, &r.total) == 5) {
      (summary ? *summaries : rows).push_back(r);
      summary = false;
    }
  }
  return rows;
}

std::string PrintSchedule(PrintSession& s) {
  EXPECT_TRUE(s.Run(ScheduleChoice));
  EXPECT_FALSE(s.port.open);
  return s.port.bytes;
}

TEST(Schedule, ThirtyYearLoan) {
  PrintSession s;
  const std::string bytes = PrintSchedule(s);
  EXPECT_TRUE(MatchesGolden("schedule_epson.prn", bytes));
  std::vector<Row> summaries;
  const std::vector<Row> rows = Rows(bytes, &summaries);
  ASSERT_EQ(rows.size(), 360u);
  ASSERT_EQ(summaries.size(), 30u);
  EXPECT_EQ(Lines(bytes)[19],
            "          1        100000.000       750.000        54.620       750.000 ");
  // The last payment pays what is still owed, with its month's interest,
  // and the last summary ends at 0.
  const Row& last = rows[359];
  EXPECT_EQ(last.number, 360);
  EXPECT_GT(last.balance, 0);
  EXPECT_LT(last.balance, 804.62);
  EXPECT_NEAR(last.interest, last.balance * 9 / 1200, 0.01);
  EXPECT_GT(last.interest, 0);
  EXPECT_EQ(last.principal, last.balance);
  EXPECT_EQ(summaries.back().balance, 0);
  for (std::size_t y = 0; y < summaries.size(); ++y) {
    const Row& sum = summaries[y];
    EXPECT_EQ(sum.number, static_cast<int>(12 * (y + 1)));
    double interest = 0, principal = 0;
    for (std::size_t m = 12 * y; m < 12 * y + 12; ++m) {
      interest += rows[m].interest;
      principal += rows[m].principal;
    }
    EXPECT_NEAR(sum.principal, principal, 0.0015) << y;
    // The summary adds the interest before it is cut to cents.
    EXPECT_NEAR(sum.interest, interest, 0.12) << y;
    EXPECT_GE(sum.interest + 0.0005, interest) << y;
    EXPECT_EQ(sum.total, rows[12 * y + 11].total) << y;
    if (y + 1 < summaries.size()) {
      EXPECT_NEAR(sum.balance, rows[12 * y + 12].balance, 0.0105) << y;
    }
  }
  EXPECT_EQ(bytes.substr(0, 7),
            "\x12\r\n\x1b"
            "0\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1);
}

// The schedule of the mode the amortization worksheet is in, with the
// payment it uses in the heading; each ends where its run on the screen
// ends, with a summary after its last payment.
TEST(Schedule, PrintsTheModeOfTheWorksheet) {
  const struct Case {
    const char* name;
    const char* golden;  // nullptr: no kept print-out
    float loan, rate, years;
    float mode, irregular, additional;
    ArmRates arm;
    const char* payment;  // the heading's MONTHLY PAYMENT
    std::size_t lines;
    float ending;  // of the last summary
  } cases[] = {
      {"balloon",
       "schedule_balloon_epson.prn",
       100000,
       9,
       30,
       4,
       780,
       0,
       {},
       "  780.00",
       360,
       45061.02f},
      {"extra payment",
       "schedule_extra_epson.prn",
       100000,
       9,
       30,
       5,
       0,
       100,
       {},
       "  904.62",
       237,
       0},
      {"adjustable rate",
       "schedule_adjustable_epson.prn",
       125000,
       7.75f,
       20,
       3,
       0,
       0,
       {8.75f, 9.75f, 0, 10.5f},
       " 1026.19",
       240,
       0},
      {"regular", nullptr, 125000, 7.75f, 20, 1, 0, 0, {}, " 1026.19", 240, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintSession s;
    Worksheet& ws = s.app.ws;
    ws.LoanAmount = c.loan;
    ws.InterestRate = c.rate;
    ws.TermYears = c.years;
    ws.PrincipalInterest = LevelPayment(c.loan, c.rate, c.years);
    s.app.amort.AmortizationMode = c.mode;
    s.app.amort.IrregularPayment = c.irregular;
    s.app.amort.AdditionalPayment = c.additional;
    s.app.amort.ArmRates = c.arm;
    const std::string bytes = PrintSchedule(s);
    if (c.golden) {
      EXPECT_TRUE(MatchesGolden(c.golden, bytes));
    }
    EXPECT_EQ(Lines(bytes)[12].substr(63, 8), c.payment);
    std::vector<Row> summaries;
    const std::vector<Row> rows = Rows(bytes, &summaries);
    ASSERT_EQ(rows.size(), c.lines);
    EXPECT_EQ(summaries.size(), (c.lines + 11) / 12);
    EXPECT_EQ(summaries.back().number, static_cast<int>(c.lines));
    EXPECT_NEAR(summaries.back().balance, c.ending, 0.015);

    RunLoan loan;
    loan.loan = c.loan;
    loan.rate = c.rate;
    loan.years = c.years;
    loan.payment = c.irregular > 0 ? c.irregular : ws.PrincipalInterest;
    loan.extra = c.additional;
    loan.arm = c.arm;
    loan.adjusts = c.mode <= 3;
    const RunTotals run = ComputeRunTotals(loan, false);
    EXPECT_EQ(run.lastMonth, static_cast<float>(c.lines));
    // The run on the screen cuts a principal of whole cents one cent lower:
    // over a balloon note's small principal its balance ends some dollars
    // higher, with more interest, than the schedule's.
    if (c.mode != 4) {
      EXPECT_NEAR(summaries.back().total, run.firstInterest, 0.01 * static_cast<double>(c.lines));
    }
  }
}

TEST(Schedule, NothingWithoutLoanRateOrTerm) {
  for (float Worksheet::*field :
       {&Worksheet::LoanAmount, &Worksheet::InterestRate, &Worksheet::TermYears}) {
    for (float value : {0.0f, -1.0f}) {
      PrintSession s;
      s.app.ws.*field = value;
      EXPECT_EQ(PrintSchedule(s), "");
      EXPECT_EQ(s.port.opens, 0);
    }
  }
}

TEST(Schedule, NamesCutOrPaddedToTheirFields) {
  PrintSession s;
  s.app.ws.BuyerName = std::string(31, 'B') + "CUT";
  s.app.ws.PropertyAddress = "1 A ST";
  const std::vector<std::string> lines = Lines(PrintSchedule(s));
  EXPECT_EQ(lines[9], "      FOR: " + std::string(31, 'B') + std::string(30, ' '));
  EXPECT_EQ(lines[10], "      PROPERTY ADDRESS: 1 A ST" + std::string(26 + 16, ' '));
  EXPECT_EQ(lines[11], "      LOAN INTEREST RATE:   9.00 %       YEARS FINANCED: 30         ");
  EXPECT_EQ(lines[7], std::string(34, ' ') + "12-22-2026");
}

// Payments left is a float count, which stops counting down past 2^24
// payments: such a term is a failure before any byte is sent, not a
// schedule that never ends. (ESC is waiting, so that the test ends either
// way.)
TEST(Schedule, TermTooLongToCountFailsBeforeAnyByte) {
  struct Case {
    float term;
    bool fails;
  } cases[] = {{1e7f, true}, {1398102, true}, {3e38f, true}, {1398101, false}};
  for (const Case& c : cases) {
    PrintSession s{std::string(keys::kEsc)};
    s.app.ws.TermYears = c.term;
    if (c.fails) {
      EXPECT_THROW(ScheduleChoice(s.app), RunTimeFailure) << c.term;
      EXPECT_EQ(s.port.opens, 0) << c.term;
      EXPECT_EQ(s.port.bytes, "") << c.term;
    } else {
      std::vector<Row> summaries;
      EXPECT_EQ(Rows(PrintSchedule(s), &summaries).size(), 1u) << c.term;
    }
  }
}

TEST(Schedule, EscStopsAfterTheCurrentLineAndEndsThePage) {
  PrintSession s(std::string("x") + keys::kEsc + "more");
  const std::string bytes = PrintSchedule(s);
  std::vector<Row> summaries;
  EXPECT_EQ(Rows(bytes, &summaries).size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
  EXPECT_EQ(s.con.KeysLeft(), 4u);
}

// ESC while a slow destination keeps the schedule waiting stops it as ESC
// between lines does: the page is ended, and row 24 says where it went.
TEST(Schedule, EscWhileWaitingStopsAndStillEndsThePage) {
  PrintSession s(keys::kEsc);
  s.port.stalls = 1;
  const std::string bytes = PrintSchedule(s);
  std::vector<Row> summaries;
  EXPECT_EQ(Rows(bytes, &summaries).size(), 1u);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n");
  EXPECT_FALSE(s.port.cancelled);
  ASSERT_FALSE(s.con.refreshShots.empty());
  EXPECT_NE(s.con.refreshShots[0].Text(24).find("Printing to morvaldeen.prn ...  ESC cancels"),
            std::string::npos);
  ASSERT_EQ(s.con.pauseShots.size(), 1u);
  EXPECT_NE(s.con.pauseShots[0].Text(24).find("Amortization schedule sent to morvaldeen.prn"),
            std::string::npos);

  // A second ESC, while the page end waits too, gives it up.
  PrintSession twice(keys::kEsc + keys::kEsc);
  twice.port.stalls = 1;
  PrintSchedule(twice);
  EXPECT_TRUE(twice.port.cancelled);
  EXPECT_EQ(twice.con.KeysLeft(), 0u);
}

TEST(Schedule, NotReadyWarnsAndSendsNothing) {
  PrintSession s;
  s.port.status = 0x30;
  EXPECT_EQ(PrintSchedule(s), "");
  ASSERT_EQ(s.con.pauseShots.size(), 1u);
  EXPECT_EQ(s.con.pauseShots[0].Text(23, 25, 26), "      Printer not ready   ");
}

TEST(Schedule, LaserJetAndPlainSetUp) {
  PrintSession laser;
  laser.app.settings.PrinterType = 2;
  EXPECT_EQ(PrintSchedule(laser).substr(0, 17),
            "\x1b"
            "E\x1b(s12H\x1b&l8D\r\n\r\n");
  PrintSession plain;
  plain.app.settings.PrinterType = 5;
  EXPECT_EQ(PrintSchedule(plain).substr(0, 2), "\r\n");
}

}  // namespace
}  // namespace mv::test

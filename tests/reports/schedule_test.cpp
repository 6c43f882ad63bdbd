// The printed amortization schedule.
#include "reports/schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "amortization/schedule_model.h"
#include "money/loan_math.h"
#include "reports/golden.h"
#include "reports/report_fixture.h"
#include "shell/picture.h"

namespace mv::test {
namespace {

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
    // The summary adds the amounts as printed.
    EXPECT_NEAR(sum.principal, principal, 0.0015) << y;
    EXPECT_NEAR(sum.interest, interest, 0.0015) << y;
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
// payment it uses in the heading and that payment's total with the record's
// escrows and fees (351.45 a month); each ends where its run on the screen
// ends, with a summary after its last payment.
TEST(Schedule, PrintsTheModeOfTheWorksheet) {
  const struct Case {
    const char* name;
    const char* golden;  // nullptr: no kept print-out
    float loan, rate, years;
    float mode, irregular, additional;
    ArmRates arm;
    const char* payment;  // the heading's MONTHLY PAYMENT
    const char* total;    // and its TOTAL MONTHLY PAYMENT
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
       " 1131.45",
       360,
       45068.62f},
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
       " 1256.07",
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
       " 1377.64",
       240,
       0},
      {"regular", nullptr, 125000, 7.75f, 20, 1, 0, 0, {}, " 1026.19", " 1377.64", 240, 0},
      {"extra 150", nullptr, 125000, 7.75f, 20, 5, 0, 150, {}, " 1176.19", " 1527.64", 181, 0},
      {"balloon a cent under the level payment",
       nullptr,
       100000,
       9,
       30,
       4,
       804.61f,
       0,
       {},
       "  804.61",
       " 1156.06",
       360,
       14.60f},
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
    EXPECT_EQ(Lines(bytes)[13].substr(63, 8), c.total);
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
    // The run on the screen ends with the same interest and balance left.
    EXPECT_EQ(FormatPicture("#######.##", {run.firstInterest}),
              FormatPicture("#######.##", {summaries.back().total}));
    EXPECT_EQ(FormatPicture("#######.##", {run.endingBalance}),
              FormatPicture("#######.##", {summaries.back().balance}));
  }
}

// Every cut to the cent works on the cents a figure holds, as a decimal
// amount would: each line and each year's summary is that of the loan in
// whole cents, and a year's ending balance is the next beginning balance.
TEST(Schedule, CutsToTheCentAsADecimalAmountDoes) {
  constexpr std::string_view kLine =
      "       ####       #######.###   #######.###   #######.###   #######.### ";
  const auto amount = [](long long cents) {
    return static_cast<float>(static_cast<double>(cents) / 100);
  };
  for (const ExactCase& c : kExactCases) {
    SCOPED_TRACE(c.name);
    PrintSession s;
    Worksheet& ws = s.app.ws;
    ws.LoanAmount = c.loan;
    ws.InterestRate = c.rate;
    ws.TermYears = c.years;
    ws.PrincipalInterest = LevelPayment(c.loan, c.rate, c.years);
    if (c.irregular > 0) {
      s.app.amort.AmortizationMode = 4;
      s.app.amort.IrregularPayment = c.irregular;
    }
    std::vector<std::string> printed;
    for (const std::string& line : Lines(PrintSchedule(s)))
      if (line.size() == 72 && line.rfind("       ", 0) == 0) printed.push_back(line);

    std::vector<std::string> expected;
    const std::vector<ExactMonth> months = ExactMonths(c);
    long long yearInterest = 0, yearPrincipal = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
      const ExactMonth& m = months[i];
      const int number = static_cast<int>(i + 1);
      expected.push_back(FormatPicture(kLine, {number, amount(m.owed), amount(m.interest),
                                               amount(m.principal), amount(m.total)}));
      yearInterest += m.interest;
      yearPrincipal += m.principal;
      if (number % 12 == 0 || i + 1 == months.size()) {
        expected.push_back(FormatPicture(kLine, {number, amount(m.after), amount(yearInterest),
                                                 amount(yearPrincipal), amount(m.total)}));
        yearInterest = yearPrincipal = 0;
      }
    }
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(printed[i], expected[i]) << "line " << i;
      // A summary's ending balance begins the next payment's line.
      if (i + 1 < expected.size() && i % 13 == 12) {
        EXPECT_EQ(printed[i].substr(18, 11), printed[i + 1].substr(18, 11)) << "line " << i;
      }
    }
  }
  EXPECT_EQ(ExactMonths(kExactCases[0]).back().after, 4506862);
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

// A heading figure too wide for its picture keeps to it: the lines stay as
// wide as their pictures.
TEST(Schedule, WideHeadingFiguresKeepToTheirPictures) {
  // The payment and the escrows but the fee come to 1151.07.
  for (const auto& [fee, shown] :
       {std::pair{1000000.0f, "%1001151"}, std::pair{1000000000.0f, "%*******"}}) {
    PrintSession s;
    s.app.ws.OtherMonthlyFee = fee;
    const std::vector<std::string> lines = Lines(PrintSchedule(s));
    EXPECT_EQ(lines[13], "      TOTAL MONTHLY PAYMENT (Pri., Int., Ins., Tax, PMI, Fee): " +
                             std::string(shown) + "   ");
  }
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

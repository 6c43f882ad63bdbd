// Reports printed into memory from the record alone: no program context,
// no console, no screen and no keys.
#include <gtest/gtest.h>

#include <string>

#include "reports/estimates.h"
#include "reports/golden.h"
#include "reports/report_view.h"
#include "reports/schedule.h"
#include "support/sample_sales.h"

namespace mv::test {
namespace {

constexpr Date kDay{12, 22, 2026};

TEST(MemoryPrint, SellerEstimateAndScheduleWithNoConsole) {
  FhaFigures fha;
  fha.FhaAppraisalLimit = 123165;
  fha.FhaAppraisalPctText = "97.75%";
  for (const auto& [golden, printerType] :
       {std::pair{"seller_epson.prn", kEpsonLq2500}, std::pair{"seller_laserjet.prn", kLaserJet}}) {
    Worksheet ws = FilledFhaWorksheet();
    const std::string bytes = ReportBytes(printerType, [&](PrinterChannel& ch) {
      PrintEstimateReport(EstimateReport::Seller, ws, fha, kDay, ch);
    });
    EXPECT_TRUE(MatchesGolden(golden, bytes));
  }

  const Worksheet ws = FilledWorksheet();
  const AmortizationValues opened;
  EXPECT_TRUE(MatchesGolden(
      "schedule_epson.prn",
      ReportBytes(kEpsonLq2500, [&](PrinterChannel& ch) { PrintSchedule(ws, opened, kDay, ch); })));

  // Stopped after the third payment: its line, then the summary-less end of
  // the page; a loan without a term prints nothing.
  int asked = 0;
  const std::string stopped = ReportBytes(kEpsonLq2500, [&](PrinterChannel& ch) {
    PrintSchedule(ws, opened, kDay, ch, [&] { return ++asked == 3; });
  });
  EXPECT_EQ(asked, 3);
  EXPECT_NE(stopped.find("\r\n          3 "), std::string::npos);
  EXPECT_EQ(stopped.find("\r\n          4 "), std::string::npos);
  EXPECT_TRUE(stopped.ends_with(SequenceBytes(Sequence::PageEnd, kEpsonLq2500)));
  Worksheet noTerm = ws;
  noTerm.TermYears = 0;
  EXPECT_EQ(ReportBytes(kEpsonLq2500,
                        [&](PrinterChannel& ch) { PrintSchedule(noTerm, opened, kDay, ch); }),
            "");
}

}  // namespace
}  // namespace mv::test

// The whole arithmetic of an FHA sale and its seller's estimate, run on the
// record alone: no console, no screen, no keys.
#include "reports/estimate_sheets.h"

#include <gtest/gtest.h>

#include <string>

#include "money/calculations.h"
#include "state/fha_figures.h"
#include "state/settings.h"
#include "support/memory_port.h"
#include "support/sample_sales.h"

namespace mv {
namespace {

// The line of the print-out that holds text, without its CR LF.
std::string LineWith(const std::string& bytes, const std::string& text) {
  const std::size_t at = bytes.find(text);
  if (at == std::string::npos) return "";
  const std::size_t from = bytes.rfind('\n', at) + 1;
  return bytes.substr(from, bytes.find('\r', at) - from);
}

TEST(EstimateSheets, FhaSaleRecalculatedAndPrintedWithoutAConsole) {
  // The FHA worked example; the seller pays 6 % brokerage, 1 % origination,
  // an attorney and a recording fee.
  Worksheet ws = test::FhaSale();
  ws.SellerName = "JOHN A. VENDOR";
  ws.PropertyAddress = "1200 HARBOR VIEW DRIVE";
  ws.InterestRate = 9;
  ws.TermYears = 30;
  ws.SellerBrokeragePct = 6;
  ws.SellerBrokerage = 6000;
  ws.SellerOriginationPct = 1;
  ws.SellerAttorneyFee = 350;
  ws.SellerRecordingFee = 18.5f;
  FhaFigures fha;
  const Settings settings;

  // What the worksheet's refresh runs.
  RecalculateWorksheet(ws, fha, settings);
  ComputeCostTotals(ws);
  ComputeResults(ws);
  ComputePayment(ws);
  EXPECT_EQ(ws.LoanAmount, 97648.75f);  // the FHA loan, MIP financed
  EXPECT_EQ(fha.FhaAppraisalPctText, "97.75%");

  MemoryPort port;
  PrinterChannel ch(port, kEpsonLq2500);
  ch.Open();
  PrintEstimateSheet(EstimateSheet::Seller, ws, fha, Date{12, 22, 2026}, ch);
  ch.Close();

  const std::string& bytes = port.bytes;
  EXPECT_EQ(port.opens, 1);
  EXPECT_EQ(bytes.substr(0, 5),
            "\x12\r\n\x1b"
            "0");
  EXPECT_EQ(LineWith(bytes, "SELLER: ").substr(59), "Date 12-22-2026");
  // 1 % of the FHA loan, then 6000 + 350 + 18.50 + 976.49 and the net: the
  // float total 7344.9873 leaves 92655.0156.
  EXPECT_NE(LineWith(bytes, "LOAN ORIGINATE").find("   976.49"), std::string::npos);
  EXPECT_NE(LineWith(bytes, "TOTAL ESTIMATED SELLER'S COST").find("$   7344.99"),
            std::string::npos);
  EXPECT_NE(LineWith(bytes, "ESTIMATED NET PROCEEDS").find("$  92655.02"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 9), "SELLER\f\r\n");  // the page end
}

}  // namespace
}  // namespace mv

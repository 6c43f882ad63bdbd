// The comparison on paper: its lines, the printer codes of each printer
// type around them, one page, and the same lines in a PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "compare/compare_report.h"
#include "files/temp_dir.h"
#include "money/figures.h"
#include "reports/csv_table.h"
#include "reports/document_port.h"
#include "reports/print_layout.h"
#include "reports/report_view.h"
#include "support/sample_sales.h"

namespace mv {
namespace {

// The conventional sample sale against a higher price, FHA, and a down
// payment above the price.
CompareColumns SampleComparison() {
  Worksheet now = test::ConventionalSale();
  now.BuyerName = "PAT BUYER";
  now.SellerName = "SAM SELLER";
  now.PropertyAddress = "12 ELM STREET";
  now.SellerBrokeragePct = 6;
  now.SellerBrokerage = 6000;
  FhaFigures fha;
  const Settings settings;
  Refigure(now, fha, settings, true);
  Comparison c;
  c.versions[0] = VersionOf(now);
  c.versions[0].SalesPrice = 110000;
  c.versions[1] = VersionOf(now);
  c.versions[1].LoanType = "2";
  c.versions[1].FeeFinanced = "Y";
  c.versions[1].FinancedFeePct = 2.25f;
  c.versions[1].FhaAppraisedValue = 100000;
  c.versions[2] = VersionOf(now);
  c.versions[2].DownPayment = 120000;
  return FigureComparison(now, fha, settings, c);
}

std::string Bytes(int type) {
  const CompareColumns c = SampleComparison();
  return ReportBytes(type, [&](PrinterChannel& ch) {
    PrintComparisonReport(c, Date{1, 2, 2027}, ch);
  });
}

const char* const kPage =
    "\n"
    "                              SIDE-BY-SIDE COMPARISON\n"
    "\n"
    "                                  01-02-2027\n"
    "\n"
    " BUYER:    PAT BUYER                        SELLER: SAM SELLER\n"
    " PROPERTY: 12 ELM STREET\n"
    "\n"
    " COMPARE                       NOW     VERSION 2     VERSION 3     VERSION 4\n"
    " SALE PRICE ........     100000.00     110000.00     100000.00     100000.00\n"
    " DOWN PAYMENT ......      20000.00      20000.00       4500.00     120000.00\n"
    " LOAN TYPE .........          CONV          CONV           FHA          CONV\n"
    " INTEREST RATE % ...         10.00         10.00         10.00         10.00\n"
    " TERM (YEARS) ......         30.00         30.00         30.00         30.00\n"
    " BROKERAGE % .......         6.000         6.000         6.000         6.000\n"
    " FEE FINANCED (Y/N)              N             N             Y             N\n"
    " PMI/MIP/VA FEE % ..         0.000         0.000         2.250         0.000\n"
    " FHA APPRAISAL .....          0.00          0.00     100000.00          0.00\n"
    " ---------------------------------------------------------------------------\n"
    " LOAN AMOUNT .......      80000.00      90000.00      97648.75  Down payment\n"
    " FINANCED FEE ......          0.00          0.00       2148.75     above the\n"
    " SELLER'S COSTS ....       6000.00       6600.00       6000.00         price\n"
    " SELLER'S NET ......      94000.00     103400.00      94000.00\n"
    " BUYER'S COSTS .....          0.00          0.00          0.00\n"
    " BUYER'S CASH ......      20000.00      20000.00       4500.00\n"
    " PRIN. & INTEREST ..        702.06        789.81        856.94\n"
    " TOTAL PAYMENT .....        702.06        789.81        856.94\n"
    " NET vs NOW ........                   +9,400.00          0.00\n"
    " CASH vs NOW .......                        0.00    -15,500.00\n"
    " PAYMENT vs NOW ....                      +87.76       +154.88\n"
    "\n"
    " Each version is the worksheet with the entries shown changed; its figures\n"
    " are worked out as the worksheet works out its own.\n"
    "\f";

// One page of the same lines for every printer type, after the type's own
// set-up codes and ended by a form feed.
TEST(ComparisonReport, OnePageForEachPrinterType) {
  for (const int type : {kEpsonLq2500, kIbmProprinter, kLaserJet}) {
    SCOPED_TRACE(type);
    const std::string bytes = Bytes(type);
    const std::string_view setUp = SequenceBytes(Sequence::ReportSetUp, type);
    EXPECT_EQ(bytes.substr(0, setUp.size()), setUp);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x0c\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1);
    const std::vector<PrintPage> pages = LayOutReport(bytes, type);
    ASSERT_EQ(pages.size(), 1u);
    // The set-up's own line ends come first.
    EXPECT_EQ(
        PagesText(pages),
        std::string(static_cast<std::size_t>(std::count(setUp.begin(), setUp.end(), '\n')), '\n') +
            kPage);
  }
}

std::string Tool(const std::string& command) {
  std::unique_ptr<FILE, decltype(&::pclose)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

// The lines' words, blanks run together and blank lines left out, as
// pdftotext gives them back.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty() && joined != "\f") lines.push_back(joined);
  }
  return lines;
}

TEST(ComparisonReport, PdfHoldsTheLines) {
  if (Tool("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
  const test::TempDir dir;
  DocumentPort port(DocumentFormat::Pdf, dir / "%s.pdf");
  PrinterChannel ch(port, kLaserJet);
  PrintComparisonReport(SampleComparison(), Date{1, 2, 2027}, ch);
  ASSERT_TRUE(std::filesystem::exists(dir / "compare.pdf"));
  EXPECT_EQ(Words(Tool("pdftotext -layout " + dir / "compare.pdf" + " -")), Words(kPage));
}

// csv:FILE takes the comparison as it takes every report: one row a line of
// the table, the figures as the page rounds them without blanks or thousands
// marks, an empty version's cells empty, a failed one's reason as on paper.
TEST(ComparisonReport, CsvHoldsTheTable) {
  const test::TempDir dir;
  DocumentPort port(DocumentFormat::Csv, dir / "%s.csv");
  PrinterChannel ch(port, kEpsonLq2500);
  CompareColumns c = SampleComparison();
  c.used[2] = false;
  PrintComparisonReport(c, Date{1, 2, 2027}, ch);
  std::vector<std::vector<std::string>> rows;
  rows.push_back({"COMPARE", "NOW", "VERSION 2", "VERSION 3", ""});
  for (int row = 0; row < kCompareRows; ++row) {
    rows.push_back({CsvLabel(CompareLabel(row))});
    for (int column = 0; column < 4; ++column)
      rows.back().push_back(CompareCsvCell(c, column, row));
  }
  const std::string csv = dir.Read("compare.csv");
  EXPECT_EQ(csv, CsvText(rows));
  for (const char* line :
       {"COMPARE,NOW,VERSION 2,VERSION 3,\r\n", "SALE PRICE,100000.00,110000.00,100000.00,\r\n",
        "LOAN TYPE,CONV,CONV,FHA,\r\n", "BROKERAGE %,6.000,6.000,6.000,\r\n",
        "NET vs NOW,,9400.00,", "PAYMENT vs NOW,,87.76,154.88,\r\n"})
    EXPECT_NE(csv.find(line), std::string::npos) << line << "\n" << csv;
}

}  // namespace
}  // namespace mv

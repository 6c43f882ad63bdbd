// The pages a client gets: the schedule kept in years with its headings and
// page numbers on every page, the LaserJet pages without stray characters,
// drawn as a PDF and read back with poppler's tools.
#include "reports/pdf_pages.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "money/calculations.h"
#include "reports/print_layout.h"
#include "reports/report_fixture.h"
#include "reports/schedule.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kColumns =
    "      PAYMENT       BEGINNING    INTEREST      PRINCIPAL     TOTAL";
constexpr const char* kSummary =
    "      NUMBER        BALANCE      INTEREST      PRINCIPAL     INTEREST";

// The schedule of the sample loan over years, printed for a printer type.
std::string ScheduleBytes(int years, int type) {
  PrintSession s;
  s.app.ws.TermYears = static_cast<float>(years);
  ComputePayment(s.app.ws);
  s.app.settings.PrinterType = type;
  EXPECT_TRUE(s.Run(ScheduleChoice));
  return s.port.bytes;
}

std::vector<std::vector<std::string>> PageTexts(const std::vector<PrintPage>& pages) {
  std::vector<std::vector<std::string>> out;
  for (const PrintPage& page : pages) {
    out.emplace_back();
    for (const PrintLine& line : page.lines) out.back().push_back(LineText(line));
  }
  return out;
}

bool IsPayment(const std::string& line) {
  int number = 0;
  double a = 0, b = 0, c = 0, d = 0;
  return line.size() > 60 &&
         std::sscanf(line.c_str(), "%d %lf %lf %lf %lf", &number, &a, &b, &c, &d) == 5;
}

struct Year {
  int page;      // from 0
  int payments;  // the year's payment lines on that page
  bool summary;
};

// The payment lines and the summaries of each page; a year's lines from
// one summary to the next.
std::vector<Year> Years(const std::vector<std::vector<std::string>>& pages) {
  std::vector<Year> years;
  bool open = false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    bool summaryNext = false;
    for (const std::string& line : pages[p]) {
      if (line == kSummary) {
        summaryNext = true;
        continue;
      }
      if (!IsPayment(line)) continue;
      if (summaryNext) {
        years.back().summary = true;
        open = false;
        summaryNext = false;
        continue;
      }
      if (!open || years.back().page != static_cast<int>(p))
        years.push_back({static_cast<int>(p), 0, false});
      open = true;
      ++years.back().payments;
    }
  }
  return years;
}

// Every page: the column headings (on page 1 under the heading), payments,
// "Page N of M" as its last line, a form feed at its end, and the lines
// within the paper; every year whole on one page.
void ExpectPagedByYears(const std::vector<PrintPage>& laid, int years, const std::string& what) {
  const auto pages = PageTexts(laid);
  ASSERT_FALSE(pages.empty()) << what;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto& lines = pages[p];
    const std::string foot =
        "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
    ASSERT_GE(lines.size(), 4u) << what << " page " << p + 1;
    EXPECT_EQ(lines.back().substr(lines.back().find_first_not_of(' ')), foot) << what;
    const auto columns = std::find(lines.begin(), lines.end(), kColumns);
    ASSERT_NE(columns, lines.end()) << what << " page " << p + 1;
    if (p > 0) {
      EXPECT_EQ(columns, lines.begin()) << what << " page " << p + 1;
    }
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), IsPayment)) << what << " page " << p + 1;
    EXPECT_TRUE(laid[p].formFeed) << what;
    for (const PrintLine& line : laid[p].lines)
      EXPECT_LE(line.y + 1 / line.lpi, kPrintableHeight + 1e-9) << what << " page " << p + 1;
  }
  const std::vector<Year> found = Years(pages);
  ASSERT_EQ(found.size(), static_cast<std::size_t>(years)) << what;
  for (std::size_t y = 0; y < found.size(); ++y) {
    EXPECT_EQ(found[y].payments, 12) << what << " year " << y + 1;
    EXPECT_TRUE(found[y].summary) << what << " year " << y + 1;
  }
}

struct Loan {
  int years;
  std::size_t pages;
};
constexpr Loan kLoans[] = {{8, 3}, {17, 5}, {39, 10}, {30, 8}};

// The printer's bytes stay one run for continuous paper; their pages are
// made of whole years.
TEST(SchedulePages, YearsStayTogetherUnderTheirHeadings) {
  for (int type : {0, 2, 5})
    for (const Loan& loan : kLoans) {
      const std::string what =
          std::to_string(loan.years) + " years, printer type " + std::to_string(type);
      const std::string bytes = ScheduleBytes(loan.years, type);
      EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1) << what;
      const auto pages = LayOutReport(bytes, type);
      EXPECT_EQ(pages.size(), loan.pages) << what;
      ExpectPagedByYears(pages, loan.years, what);
    }
  // The text has the same pages, a form feed after each.
  const std::string text = PagesText(LayOutReport(ScheduleBytes(8, 0), 0));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
  EXPECT_NE(text.find("Page 3 of 3\n\f"), std::string::npos);
}

// A schedule stopped part-way still gets its pages; reports that are not
// the schedule keep theirs as they were.
TEST(SchedulePages, StoppedScheduleAndOtherReports) {
  std::string bytes = ScheduleBytes(8, 0);
  bytes = bytes.substr(0, bytes.find("         30 ")) + "\f\r\n";
  const auto pages = PageTexts(LayOutReport(bytes, 0));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(IsPayment(pages[0][pages[0].size() - 3]));
  EXPECT_EQ(pages[0].back().substr(pages[0].back().find_first_not_of(' ')), "Page 1 of 1");

  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "L\r\n";
  const auto plain = LayOutReport(lines, 0);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(LineText(plain[1].lines.back()), "L");
}

// Runs a command; its standard output and error. A missing tool fails.
std::string Tool(const std::string& command) {
  std::unique_ptr<FILE, decltype(&::pclose)> pipe(::popen((command + " 2>&1").c_str(), "r"),
                                                  ::pclose);
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  const int status = ::pclose(pipe.release());
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 127) ADD_FAILURE() << command << ": not found (install poppler-utils)";
  EXPECT_EQ(code, 0) << command << "\n" << out;
  return out;
}

struct Folder {
  Folder() {
    std::string name = (fs::temp_directory_path() / "mv-pages-XXXXXX").string();
    path = ::mkdtemp(name.data());
  }
  ~Folder() {
    if (std::getenv("MORVALDEEN_KEEP_PAGES") == nullptr) fs::remove_all(path);
  }
  fs::path path;
};

fs::path WritePdf(const Folder& dir, const std::string& name, const std::string& bytes, int type) {
  std::string pdf, error;
  EXPECT_TRUE(RenderPdf(LayOutReport(bytes, type), pdf, error)) << error;
  const fs::path file = dir.path / name;
  std::ofstream(file, std::ios::binary) << pdf;
  return file;
}

// The text of each page of a PDF, as pdftotext reads it, blanks run
// together (it places words on a grid of its own).
std::vector<std::string> PdfPages(const fs::path& pdf) {
  std::vector<std::string> pages;
  std::stringstream in(Tool("pdftotext -layout " + pdf.string() + " -"));
  std::string page;
  while (std::getline(in, page, '\f')) {
    std::string squeezed;
    for (char c : page)
      if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
    if (squeezed.find_first_not_of(" \n") != std::string::npos) pages.push_back(squeezed);
  }
  return pages;
}

// Dark pixels in a band of a page picture (a PGM from pdftoppm -gray), in
// rows from the top: whether something is drawn there.
int DarkPixels(const fs::path& pgm, double fromInch, double toInch) {
  std::ifstream in(pgm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, most = 0;
  in >> magic >> w >> h >> most;
  in.get();
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h);
  in.read(reinterpret_cast<char*>(px.data()), static_cast<long>(px.size()));
  const int dpi = h * 10 / 110;  // 11 inches of paper
  int dark = 0;
  for (int row = static_cast<int>(fromInch * dpi); row < static_cast<int>(toInch * dpi) && row < h;
       ++row)
    for (int col = 0; col < w; ++col) dark += px[static_cast<std::size_t>(row) * w + col] < 128;
  return dark;
}

// The PDFs of the 8-, 17- and 39-year schedules: every page has payments,
// the column headings at its top and its number at its foot, drawn there.
TEST(SchedulePdf, EveryPageHasHeadingsPaymentsAndItsNumber) {
  Folder dir;
  for (const Loan& loan : kLoans) {
    if (loan.years == 30) continue;
    const std::string name = "schedule-" + std::to_string(loan.years);
    const fs::path pdf = WritePdf(dir, name + ".pdf", ScheduleBytes(loan.years, 2), 2);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), loan.pages) << name;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::string& page = pages[p];
      EXPECT_NE(page.find("PAYMENT BEGINNING INTEREST PRINCIPAL TOTAL"), std::string::npos)
          << name << " page " << p + 1;
      EXPECT_NE(page.find("NUMBER BALANCE AMOUNT. AMOUNT INTEREST"), std::string::npos)
          << name << " page " << p + 1;
      EXPECT_NE(page.find("Page " + std::to_string(p + 1) + " of " + std::to_string(loan.pages)),
                std::string::npos)
          << name << " page " << p + 1;
      EXPECT_NE(page.find("ENDING 12 MONTHS 12 MONTHS"), std::string::npos)
          << name << " page " << p + 1;
      EXPECT_EQ(page.find("[K"), std::string::npos) << name << " page " << p + 1;
    }
    Tool("pdftoppm -gray -r 50 " + pdf.string() + " " + (dir.path / name).string());
    for (std::size_t p = 1; p <= loan.pages; ++p) {
      char file[64];
      std::snprintf(file, sizeof file, "%s-%0*zu.pgm", name.c_str(), loan.pages >= 10 ? 2 : 1, p);
      // The foot's line at the bottom of the paper, the headings at the top.
      EXPECT_GT(DarkPixels(dir.path / file, 10.5, 10.75), 0) << file;
      EXPECT_GT(DarkPixels(dir.path / file, 0.25, 0.75), 0) << file;
    }
  }
}

// The LaserJet seller's page: no "[K" on it, and its first line is the
// heading where the reset left it.
TEST(LaserJetPdf, SellersPageHasNoStrayCharacters) {
  Folder dir;
  PrintSession s("S\r", FilledFhaWorksheet());
  s.app.settings.PrinterType = 2;
  EXPECT_TRUE(s.Run(PrintChoice));
  const fs::path pdf = WritePdf(dir, "seller.pdf", s.port.bytes, 2);
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].find("[K"), std::string::npos);
  EXPECT_EQ(pages[0].find('['), std::string::npos);
  EXPECT_NE(pages[0].find("SELLER'S ESTIMATED PROCEEDS"), std::string::npos) << pages[0];
  Tool("pdftoppm -gray -r 50 -singlefile " + pdf.string() + " " + (dir.path / "seller").string());
  // Nothing in the top left corner where the two characters were.
  EXPECT_EQ(DarkPixels(dir.path / "seller.pgm", 0.25, 0.45), 0);
}

}  // namespace
}  // namespace mv::test

// The pdf: and text: destinations: the reports' lines as text and as PDF
// (read back with poppler's tools), file names, and failures that leave no
// file behind.
#include "reports/document_port.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>

#include "reports/cairo_library.h"
#include "reports/estimates.h"
#include "reports/golden.h"
#include "reports/report_fixture.h"
#include "reports/schedule.h"
#include "shell/screen.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    std::string name = (fs::temp_directory_path() / "mv-doc-XXXXXX").string();
    path = ::mkdtemp(name.data());
  }
  ~Folder() { fs::remove_all(path); }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path path;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

// Runs a poppler tool; its standard output. A missing tool fails the test.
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

// The bytes one print choice sends, into memory.
std::string PrintedBytes(const std::string& choice, int type) {
  PrintSession s(choice + "\r", FilledFhaWorksheet());
  s.app.settings.PrinterType = type;
  EXPECT_TRUE(s.Run(PrintChoice));
  return s.port.bytes;
}

// The same choice through a port of ours.
void PrintTo(PrinterPort& port, const std::string& choice, int type) {
  PrintSession s(choice + "\r", FilledFhaWorksheet());
  s.app.settings.PrinterType = type;
  s.app.printer = &port;
  EXPECT_TRUE(s.Run(PrintChoice));
}

// The reports' text straight from their bytes: escape sequences (ESC and a
// byte, or a PCL sequence with its values), CR and the other control bytes
// out, LF a line end, the form feeds kept, trailing blanks off.
std::string TextOfBytes(const std::string& bytes) {
  static const std::regex kEscape("\x1b([!-/][`-~]([-+.0-9]*[`-~])*[-+.0-9]*[@-^]|[\\s\\S])");
  static const std::regex kTrailing(" +\n");
  std::string text;
  for (char c : std::regex_replace(bytes, kEscape, "")) {
    if (c == '\f' && !text.empty() && text.back() != '\n')
      text += "\n\f";  // the line in progress is printed first
    else if (c == '\n' || c == '\f')
      text += c;
    else if (static_cast<unsigned char>(c) >= 32)
      text += Cp437ToUtf8(std::string(1, c));
  }
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\f\n") == 0) text.pop_back();
  return std::regex_replace(text, kTrailing, "\n");
}

// Pages of lines with their text, blanks run together: pdftotext places
// words on its own grid of columns and leaves out blank lines.
std::vector<std::vector<std::string>> Words(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    for (std::size_t ff; (ff = line.find('\f')) != std::string::npos;) {
      line.erase(ff, 1);
      pages.emplace_back();
    }
    std::istringstream words(line);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) pages.back().push_back(joined);
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// Mean absolute difference of two images' grey levels (0 to 255); 255 when
// their sizes differ or one does not load.
double ImageDifference(const fs::path& a, const fs::path& b) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> x(
      cairo_image_surface_create_from_png(a.c_str()), cairo_surface_destroy),
      y(cairo_image_surface_create_from_png(b.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(x.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(y.get()) != CAIRO_STATUS_SUCCESS)
    return 255;
  const int w = cairo_image_surface_get_width(x.get()), h = cairo_image_surface_get_height(x.get());
  if (w != cairo_image_surface_get_width(y.get()) || h != cairo_image_surface_get_height(y.get()))
    return 255;
  const auto grey = [](cairo_surface_t* s, int col, int row) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + row * cairo_image_surface_get_stride(s));
    const std::uint32_t p = px[col];
    return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3.0;
  };
  cairo_surface_flush(x.get());
  cairo_surface_flush(y.get());
  double sum = 0;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      sum += std::abs(grey(x.get(), col, row) - grey(y.get(), col, row));
  return sum / (static_cast<double>(w) * h);
}

struct ReportCase {
  const char* name;
  const char* choice;
  const char* kind;
  int type;
  const char* image;  // the kept picture of page 1, or nullptr
};

class ReportDocuments : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportDocuments, HoldTheReportsLines) {
  const ReportCase& c = GetParam();
  Folder dir;
  const std::string bytes = PrintedBytes(c.choice, c.type);
  const std::string text = TextOfBytes(bytes);

  DocumentPort textPort(DocumentFormat::Text, (dir.path / "%s.txt").string());
  PrintTo(textPort, c.choice, c.type);
  EXPECT_EQ(ReadFile(dir.path / (std::string(c.kind) + ".txt")), text);

  const fs::path pdf = dir.path / (std::string(c.kind) + ".pdf");
  DocumentPort pdfPort(DocumentFormat::Pdf, (dir.path / "%s.pdf").string());
  PrintTo(pdfPort, c.choice, c.type);
  EXPECT_EQ(pdfPort.LastFile(), pdf.string());
  const std::string info = Tool("pdfinfo " + pdf.string());
  const long pages = std::count(bytes.begin(), bytes.end(), '\f');
  EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
      << info;
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
  const auto pdfPages = Words(Tool("pdftotext -layout " + pdf.string() + " -"));
  const auto textPages = Words(text);
  ASSERT_EQ(pdfPages.size(), textPages.size());
  for (std::size_t p = 0; p < pdfPages.size(); ++p) {
    ASSERT_EQ(pdfPages[p].size(), textPages[p].size()) << "page " << p + 1;
    for (std::size_t l = 0; l < pdfPages[p].size(); ++l)
      EXPECT_EQ(pdfPages[p][l], textPages[p][l]) << "page " << p + 1 << ", line " << l + 1;
  }

  if (c.image == nullptr) return;
  Tool("pdftoppm -png -mono -r 72 -f 1 -l 1 -singlefile " + pdf.string() + " " +
       (dir.path / "page1").string());
  const fs::path kept = GoldenPath(c.image);
  if (std::getenv("MORVALDEEN_UPDATE_GOLDEN") != nullptr)
    fs::copy_file(dir.path / "page1.png", kept, fs::copy_options::overwrite_existing);
  EXPECT_LT(ImageDifference(dir.path / "page1.png", kept), 1.0) << kept;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ReportDocuments,
    ::testing::Values(ReportCase{"seller_epson", "S", "seller", 0, "seller_page1.png"},
                      ReportCase{"buyer_epson", "B", "buyer", 0, "buyer_page1.png"},
                      ReportCase{"fha_epson", "W", "fha", 0, "fha_page1.png"},
                      ReportCase{"seller_laserjet", "S", "seller", 2, nullptr},
                      ReportCase{"buyer_laserjet", "B", "buyer", 2, nullptr},
                      ReportCase{"fha_laserjet", "W", "fha", 2, nullptr},
                      ReportCase{"buyer_no_codes", "B", "buyer", 5, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportFileName, FillsInKindAndTime) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 24;
  t.tm_hour = 10;
  t.tm_min = 35;
  t.tm_sec = 7;
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  struct Case {
    const char* pattern;
    const char* name;
  } cases[] = {
      {"estimate.pdf", "estimate.pdf"},
      {"estimate-%s-%d.pdf", "estimate-buyer-20261224-103507.pdf"},
      {"%s/%s%%.txt", "buyer/buyer%.txt"},
      {"~/Estimates/%n-%s.pdf", "~/Estimates/adams-buyer.pdf"},
      {"odd%x%", "odd%x%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportFileName(c.pattern, "buyer", "adams", when), c.name);
}

// Without a pattern each report replaces the file; with one, each report
// gets its own, named when it started.
TEST(DocumentPort, ReplacesOrNamesEachReport) {
  Folder dir;
  DocumentPort same(DocumentFormat::Text, (dir.path / "out.txt").string());
  PrintTo(same, "S", 0);
  PrintTo(same, "B", 0);
  EXPECT_EQ(ReadFile(dir.path / "out.txt"), TextOfBytes(PrintedBytes("B", 0)));

  std::time_t now = 1798000000;
  DocumentPort named(DocumentFormat::Text, (dir.path / "r-%s-%d.txt").string(),
                     [&now] { return now++; });
  PrintTo(named, "S", 0);
  PrintTo(named, "S", 0);
  PrintSession s;
  s.app.ws = FilledWorksheet();
  s.app.printer = &named;
  EXPECT_TRUE(s.Run(ScheduleChoice));
  const std::vector<std::string> expected = {
      "out.txt", "r-schedule-" + ReportFileName("%d", "", "", 1798000002) + ".txt",
      "r-seller-" + ReportFileName("%d", "", "", 1798000000) + ".txt",
      "r-seller-" + ReportFileName("%d", "", "", 1798000001) + ".txt"};
  EXPECT_EQ(dir.Files(), expected);
}

// A name made from a pattern never replaces a report of the same second:
// the next number goes before the extension. An older file is replaced, and
// so is a name without a pattern.
TEST(DocumentPort, NumbersNamesTakenInTheSameSecond) {
  Folder dir;
  const auto print = [](PrinterPort& port) {
    PrintSession s("S\r");
    s.app.printer = &port;
    s.app.mark.file = "adams";
    EXPECT_TRUE(s.Run(PrintChoice));
  };
  const std::time_t now = std::time(nullptr);
  DocumentPort named(DocumentFormat::Text, (dir.path / "%n.txt").string(), [now] { return now; });
  for (int i = 0; i < 3; ++i) print(named);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"adams-2.txt", "adams-3.txt", "adams.txt"}));
  EXPECT_EQ(named.LastFile(), (dir.path / "adams-3.txt").string());

  // A day later the first name is free again: the old report is replaced.
  DocumentPort later(DocumentFormat::Text, (dir.path / "%n.txt").string(),
                     [now] { return now + 86400; });
  print(later);
  EXPECT_EQ(dir.Files().size(), 3u);
  EXPECT_EQ(later.LastFile(), (dir.path / "adams.txt").string());

  DocumentPort fixed(DocumentFormat::Text, (dir.path / "fixed.txt").string(),
                     [now] { return now; });
  for (int i = 0; i < 2; ++i) print(fixed);
  EXPECT_EQ(dir.Files().size(), 4u);
}

TEST(DocumentPort, NumberedNamesAndNamePatterns) {
  const struct {
    const char* path;
    const char* numbered;
  } names[] = {{"estimate.pdf", "estimate-2.pdf"},
               {"a.b/estimate", "a.b/estimate-2"},
               {"dir/.hidden", "dir/.hidden-2"},
               {"x.tar.pdf", "x.tar-2.pdf"}};
  for (const auto& c : names) EXPECT_EQ(NumberedFileName(c.path, 2), c.numbered) << c.path;
  for (const char* p : {"%s.pdf", "%n", "a-%d.txt"}) EXPECT_TRUE(IsFileNamePattern(p)) << p;
  for (const char* p : {"est.pdf", "100%%.pdf", "odd%x", "end%"})
    EXPECT_FALSE(IsFileNamePattern(p)) << p;
}

// %n: the worksheet's file, else the buyer's or the seller's name in letters
// and digits, else "worksheet"; the title names the report, the name it
// shows and the property.
TEST(DocumentPort, WhatAReportIsAbout) {
  Worksheet ws = FilledWorksheet();
  Settings settings;
  EXPECT_EQ(AboutReport("seller", ws, HeadingOf(settings, "adams")).name, "adams");
  // A worksheet saved under a typed path names its reports as --print does
  // (the file's own name): %n never takes a report into another folder.
  for (const char* typed : {"clients/adams", "../adams", "/tmp/x/adams"})
    EXPECT_EQ(AboutReport("seller", ws, HeadingOf(settings, typed)).name, "adams") << typed;
  for (const char* typed : {"..", "a/.", "clients/"})
    EXPECT_EQ(AboutReport("seller", ws, HeadingOf(settings, typed)).name, "JANEQPURCHASER")
        << typed;
  const ReportAbout seller = AboutReport("seller", ws, HeadingOf(settings, ""));
  EXPECT_EQ(seller.name, "JANEQPURCHASER");
  EXPECT_EQ(seller.title, "Seller's estimate \u2014 JOHN A. VENDOR, 1200 HARBOR VIEW DRIVE");
  EXPECT_EQ(AboutReport("schedule", ws, {}).title,
            "Amortization schedule \u2014 JANE Q. PURCHASER, 1200 HARBOR VIEW DRIVE");
  ws.BuyerName = "-- ";
  EXPECT_EQ(AboutReport("buyer", ws, {}).name, "JOHNAVENDOR");
  ws.SellerName = "";
  ws.PropertyAddress = "";
  const ReportAbout bare = AboutReport("buyer", ws, {});
  EXPECT_EQ(bare.name, "worksheet");
  EXPECT_EQ(bare.title, "Buyer's estimate \u2014 --");
  settings.OfficeLines[0] = "  HARBOR REALTY ";
  EXPECT_EQ(AboutReport("fha", ws, HeadingOf(settings, "")).author, "HARBOR REALTY");
}

TEST(DocumentPort, HomeFolder) {
  const char* old = std::getenv("HOME");
  const std::string kept = old != nullptr ? old : "";
  ::setenv("HOME", "/home/agent/", 1);
  EXPECT_EQ(ExpandHome("~/Estimates/%n.pdf"), "/home/agent/Estimates/%n.pdf");
  EXPECT_EQ(ExpandHome("~agent/x"), "~agent/x");
  EXPECT_EQ(ExpandHome("a/~/x"), "a/~/x");
  ::setenv("HOME", "/", 1);
  EXPECT_EQ(ExpandHome("~/x"), "/x");
  if (old != nullptr)
    ::setenv("HOME", kept.c_str(), 1);
  else
    ::unsetenv("HOME");
}

// A report that cannot be written fails as a printer fault would, and
// leaves neither the file nor a part of it; one abandoned half-way writes
// nothing.
TEST(DocumentPort, AFailedReportLeavesNoFile) {
  Folder dir;
  fs::create_directory(dir.path / "taken.pdf");
  for (const char* name : {"missing/out.pdf", "taken.pdf"}) {
    DocumentPort port(DocumentFormat::Pdf, (dir.path / name).string());
    PrintSession s("B\r");
    s.app.printer = &port;
    EXPECT_THROW(PrintChoice(s.app), RunTimeFailure) << name;
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"taken.pdf"}) << name;
  }
  DocumentPort port(DocumentFormat::Pdf, (dir.path / "out.pdf").string());
  port.Write("half a report");
  port.Abandon();
  port.Close();
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"taken.pdf"});
  // "pdf:" with no name says so, not that the name is a folder.
  DocumentPort unnamed(DocumentFormat::Pdf, "");
  unnamed.Write("a report\r\n");
  try {
    unnamed.Close();
    ADD_FAILURE() << "an empty name was written";
  } catch (const IoFailure& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot print to pdf:: no file name after pdf:");
  }
  // A report without figures makes no empty table.
  DocumentPort table(DocumentFormat::Csv, (dir.path / "t.csv").string());
  table.Write("a report without rows\r\n");
  EXPECT_THROW(table.Close(), IoFailure);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"taken.pdf"});
}

// |COMMAND: the whole document on the command's input; a command that keeps
// the report waiting is given up as a raw command is, and ended.
TEST(DocumentPort, CommandsGetTheWholeDocument) {
  Folder dir;
  DocumentPort piped(DocumentFormat::Text, "|cat > " + (dir.path / "got.txt").string());
  PrintTo(piped, "B", 0);
  EXPECT_EQ(ReadFile(dir.path / "got.txt"), TextOfBytes(PrintedBytes("B", 0)));

  DocumentPort slow(DocumentFormat::Text, "|sleep 30");
  slow.Describe("seller", 0);
  slow.Write("a report\r\n");
  int asked = 0;
  slow.WhileWaiting([&asked] { return ++asked > 3; });
  const auto start = std::chrono::steady_clock::now();
  slow.Close();
  EXPECT_TRUE(slow.Cancelled());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// "-": the document on the descriptor given for standard output, and a
// failure with a message when there is none (the screen is there).
TEST(DocumentPort, StandardOutput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  DocumentPort out(DocumentFormat::Text, "-");
  out.UseStandardOutput(fds[1]);
  PrintTo(out, "S", 0);
  ::close(fds[1]);
  std::string got;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, std::size_t(n));
  ::close(fds[0]);
  EXPECT_EQ(got, TextOfBytes(PrintedBytes("S", 0)));
  EXPECT_EQ(out.SentTo(), "standard output");

  DocumentPort screen(DocumentFormat::Pdf, "-");
  screen.Write("a report");
  try {
    screen.Close();
    ADD_FAILURE();
  } catch (const IoFailure& f) {
    EXPECT_EQ(std::string(f.what()),
              "Cannot print to pdf:-: standard output is the screen; it takes reports only with "
              "--print");
  }
}

// Without the PDF library, or with a file that lacks its functions, a PDF
// report fails with the reason and leaves no file.
TEST(DocumentPort, APdfWithoutTheLibraryFails) {
  struct Restore {
    ~Restore() { UseCairoLibraryFile(""); }
  } restore;
  Folder dir;
  for (const std::string file : {"libcairo-missing.so.2", "libm.so.6"}) {
    UseCairoLibraryFile(file);
    DocumentPort port(DocumentFormat::Pdf, (dir.path / "out.pdf").string());
    PrintSession s("B\r");
    s.app.printer = &port;
    try {
      PrintChoice(s.app);
      ADD_FAILURE() << file;
    } catch (const IoFailure& f) {
      EXPECT_EQ(std::string(f.what()), "Cannot print to " + (dir.path / "out.pdf").string() +
                                           ": the PDF library " + file + " could not be loaded");
    }
    EXPECT_EQ(dir.Files(), std::vector<std::string>{}) << file;
  }
}

TEST(DocumentPort, DestinationsByPrefix) {
  struct Case {
    const char* destination;
    bool document;
    DocumentFormat format;
    const char* pattern;
  } cases[] = {
      {"pdf:est-%s.pdf", true, DocumentFormat::Pdf, "est-%s.pdf"},
      {"text:/tmp/r.txt", true, DocumentFormat::Text, "/tmp/r.txt"},
      {"morvaldeen.prn", false, {}, ""},
      {"|lp -d q", false, {}, ""},
      {"csv:~/t-%n.csv", true, DocumentFormat::Csv, "~/t-%n.csv"},
      {"pdf:|lp -d office", true, DocumentFormat::Pdf, "|lp -d office"},
      {"PDF:x", false, {}, ""},
  };
  for (const Case& c : cases) {
    DocumentFormat format{};
    std::string pattern;
    EXPECT_EQ(ParseDocumentDestination(c.destination, format, pattern), c.document)
        << c.destination;
    if (!c.document) continue;
    EXPECT_EQ(format, c.format) << c.destination;
    EXPECT_EQ(pattern, c.pattern) << c.destination;
    EXPECT_NE(dynamic_cast<DocumentPort*>(MakePrinterPort(c.destination).get()), nullptr);
  }
}

}  // namespace
}  // namespace mv::test

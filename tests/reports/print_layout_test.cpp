// The report byte stream laid out as each printer type would print it.
#include "reports/print_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace mv::test {
namespace {

constexpr int kEpson = 0, kIbm = 1, kLaser = 2, kNone = 9;

struct TextCase {
  const char* name;
  int type;
  std::string bytes;
  std::string text;  // PagesText of the layout
};

TEST(PrintLayout, TextOfTheLines) {
  const TextCase cases[] = {
      {"codes print nothing", kEpson,
       "\x12\r\n\x1b"
       "0\r\nAB\x1b\x0f\r\n",
       "\n\nAB\n"},
      {"unknown escape takes its byte", kEpson, "A\x1b\rB\x1b\nC\r\n", "ABC\n"},
      {"carriage return overprints", kIbm, "ABC\rX\r\n", "XBC\n"},
      {"overprint over the code page", kEpson, "\xc4\xc4\xc4\rA\r\xb3\xb3\r\n",
       "\u2502\u2502\u2500\n"},
      {"blanks printed over text", kEpson, "AB C\r  \r\n", "   C\n"},
      {"line feed keeps the column", kEpson, "AB\nC\r\n", "AB\n  C\n"},
      {"trailing blanks left off", kEpson, "A   \r\n", "A\n"},
      {"code page to unicode", kEpson, "\xc4\xb3\xfe\r\n", "\u2500\u2502\u25a0\n"},
      {"form feed ends the page", kEpson, "A\r\n\f\r\nB\r\n\f\r\n", "A\n\f\nB\n\f"},
      {"form feeds in a row keep the blank page", kEpson, "A\f\fB", "A\n\f\fB\n"},
      {"laser reset, then text", kLaser,
       "\x1b"
       "E\x1b(s12H\x1b&l8D\r\nA\x1b(s16.66H\r\n",
       "\nA\n"},
      {"laser two-character escape", kLaser, "\x1b[A\x1b\rB\r\n", "AB\n"},
      {"no codes: escape is a control byte", kNone,
       "\x1b"
       "0A\r\n",
       "0A\n"},
      {"nothing at all", kEpson, "", ""},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(PagesText(LayOutReport(c.bytes, c.type)), c.text) << c.name;
}

// Pitch, spacing and weight of the last run of a line.
struct RunCase {
  const char* name;
  int type;
  std::string bytes;
  std::size_t line;
  double cpi, lpi;
  bool bold;
};

TEST(PrintLayout, PitchSpacingAndWeight) {
  const RunCase cases[] = {
      {"epson start", kEpson, "A\r\n", 0, 10, 6, false},
      {"epson 1/8 inch", kEpson,
       "\x1b"
       "0A\r\n",
       0, 10, 8, false},
      {"epson condensed", kEpson,
       "\x1b\x0f"
       "A\r\n",
       0, 120.0 / 7, 6, false},
      {"si alone condenses", kEpson,
       "\x0f"
       "A\r\n",
       0, 120.0 / 7, 6, false},
      {"dc2 ends condensed", kEpson,
       "\x0f\x12"
       "A\r\n",
       0, 10, 6, false},
      {"epson emphasis", kEpson,
       "\x1b"
       "EA\r\n",
       0, 10, 6, true},
      {"epson reset", kEpson,
       "\x1b"
       "E\x1b"
       "0\x0f\x1b@A\r\n",
       0, 10, 6, false},
      {"laser pitch and spacing", kLaser, "\x1b(s12H\x1b&l8D  A\r\n", 0, 12, 8, false},
      {"laser combined values", kLaser, "\x1b(s16.66h3BA\r\n", 0, 16.66, 6, true},
      {"laser reset", kLaser,
       "\x1b(s12H\x1b"
       "EA\r\n",
       0, 10, 6, false},
      {"pitch held to 30", kLaser, "\x1b(s999HA\r\n", 0, 30, 6, false},
      {"pitch held to 1", kLaser, "\x1b(s0.25HA\r\n", 0, 1, 6, false},
      {"a pitch of 400 nines", kLaser, "\x1b(s" + std::string(400, '9') + "HA\r\n", 0, 30, 6,
       false},
      {"spacing held to 48", kLaser, "\x1b&l" + std::string(400, '9') + "DA\r\n", 0, 10, 48, false},
      {"spacing held to 1", kLaser, "\x1b&l0.01DA\r\n", 0, 10, 1, false},
      {"zero and less change nothing", kLaser, "\x1b(s0H\x1b&l-5DA\r\n", 0, 10, 6, false},
      {"no codes: 8 lines an inch", kNone,
       "\x0f"
       "A\r\n",
       0, 10, 8, false},
  };
  for (const RunCase& c : cases) {
    const auto pages = LayOutReport(c.bytes, c.type);
    ASSERT_EQ(pages.size(), 1u) << c.name;
    ASSERT_GT(pages[0].lines.size(), c.line) << c.name;
    const PrintLine& line = pages[0].lines[c.line];
    ASSERT_FALSE(line.runs.empty()) << c.name;
    const PrintRun& run = line.runs.back();
    EXPECT_DOUBLE_EQ(run.cpi, c.cpi) << c.name;
    EXPECT_DOUBLE_EQ(line.lpi, c.lpi) << c.name;
    EXPECT_EQ(run.bold, c.bold) << c.name;
  }
}

// Without codes the whole report is at one pitch: 10 when every line fits,
// else the one its widest line fits at.
TEST(PrintLayout, NoCodesOnePitchForTheWidestLine) {
  const std::string wide(100, 'W');
  for (const auto& [bytes, cpi] : {std::pair<std::string, double>{"AB\r\nC\r\n", 10},
                                   {"AB\r\n" + wide + "\r\n\fC\r\n", 100 / kPrintableWidth}}) {
    for (const PrintPage& page : LayOutReport(bytes, kNone))
      for (const PrintLine& line : page.lines)
        for (const PrintRun& run : line.runs) {
          EXPECT_DOUBLE_EQ(run.cpi, cpi) << run.text;
          EXPECT_DOUBLE_EQ(run.x, run.column / cpi) << run.text;
        }
  }
}

// A pitch change in a line starts a run where the last one ended, in inches
// and in character cells.
TEST(PrintLayout, RunsFollowOnAcrossAPitchChange) {
  const auto pages = LayOutReport(
      "AB\x0f"
      "CD\r\n",
      kEpson);
  const auto& runs = pages.at(0).lines.at(0).runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].text, "CD");
  EXPECT_EQ(runs[1].column, 2);
  EXPECT_DOUBLE_EQ(runs[1].x, 0.2);
}

// Lines go down by the spacing in force at each line feed; a line that
// would pass the foot goes on to a new page, with no form feed.
TEST(PrintLayout, LinesRunOnToANewPageAtTheFoot) {
  std::string bytes =
      "\x1b"
      "0";
  for (int i = 0; i < 100; ++i) bytes += "L" + std::to_string(i) + "\r\n";
  bytes += "\f\r\n";
  const auto pages = LayOutReport(bytes, kEpson);
  ASSERT_EQ(pages.size(), 2u);
  const int perPage = static_cast<int>(kPrintableHeight * 8);
  ASSERT_EQ(pages[0].lines.size(), static_cast<std::size_t>(perPage));
  EXPECT_FALSE(pages[0].formFeed);
  EXPECT_TRUE(pages[1].formFeed);
  EXPECT_DOUBLE_EQ(pages[0].lines[3].y, 3 / 8.0);
  EXPECT_EQ(LineText(pages[1].lines[0]), "L" + std::to_string(perPage));
  EXPECT_DOUBLE_EQ(pages[1].lines[0].y, 0);
  EXPECT_EQ(PagesText(pages).find('\f'), PagesText(pages).size() - 1);

  // Blank lines past the foot before a form feed make no page of their own.
  std::string blankTail =
      "\x1b"
      "0";
  for (int i = 0; i < perPage; ++i) blankTail += "L\r\n";
  blankTail += "\r\n\r\n\r\n\f";
  const auto one = LayOutReport(blankTail, kEpson);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].formFeed);
}

}  // namespace
}  // namespace mv::test

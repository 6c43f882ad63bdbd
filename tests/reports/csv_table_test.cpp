// The csv: destination's cells: quoting, figures as the report rounds them,
// labels without leader dots.
#include "reports/csv_table.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(CsvTable, QuotesOnlyWhatNeedsIt) {
  // The empty last cell still gets its comma, the line feed stays bare inside its quotes while
  // rows end in CR LF, and byte 82 hex, é in code page 437, comes out as UTF-8.
  EXPECT_EQ(CsvText({{"plain", "1.00"}, {"a, b", "say \"hi\"", "two\nlines", ""}, {"caf\x82"}}),
            "plain,1.00\r\n"
            "\"a, b\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n"
            "caf\xc3\xa9\r\n");
}

TEST(CsvTable, FiguresAsTheReportRoundsThem) {
  const struct {
    float value;
    const char* picture;
    // Counts the picture's number fields from 0: in "FOR ## YEARS @ ##.## %" field 1 is ##.##, so
    // 9 becomes 9.00.
    int field;
    const char* cell;
  } cases[] = {
      {1234567.5f, "$#######.##", 0, "1234567.50"},
      {-931.f, "- ######.##", 0, "-931.00"},
      {-0.001f, "#.##", 0, "0.00"},
      {0.0375f, "x      .###", 0, "0.038"},
      {30, " ##########", 0, "30"},
      {750, "Monthly Payment(Pri. $####.##  Int. $####.##)", 1, "750.00"},
      {9, "FOR ## YEARS @ ##.## %", 1, "9.00"},
      {1e12f, "###.##", 0, "999999995904.00"},
  };
  // The picture gives the decimals but does not limit the width: 1e12f keeps its twelve digits
  // under ###.##. A value that rounds to zero, like -0.001, loses its sign.
  for (const auto& c : cases)
    EXPECT_EQ(CsvFigure(c.value, c.picture, c.field), c.cell) << c.picture;
}

TEST(CsvTable, LabelsWithoutLeadersOrLoneSigns) {
  const struct {
    const char* text;
    const char* label;
  } cases[] = {
      {"              TAX SERVICE FEE ..............        ", "TAX SERVICE FEE"},
      {" LESS: DOWN PAYMENT ....... ...........(-) ", "LESS: DOWN PAYMENT (-)"},
      {"BASE LOAN AMOUNT ..................... =  ", "BASE LOAN AMOUNT"},
      {"FHA ADJUSTED PRICE - IF ABOVE $50,000  (D)", "FHA ADJUSTED PRICE - IF ABOVE $50,000 (D)"},
      {"BROKERAGE....  6 %", "BROKERAGE 6 %"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvLabel(c.text), c.label) << c.text;
  // PictureWords takes the figures out with their dollar signs; CsvLabel then closes the gaps.
  EXPECT_EQ(CsvLabel(PictureWords("Monthly Payment(Pri. $####.##  Int. $####.##)")),
            "Monthly Payment(Pri. Int. )");
  EXPECT_EQ(CsvLabel(PictureWords("x      .###")), "");
}

}  // namespace
}  // namespace mv

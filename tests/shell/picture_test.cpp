#include "shell/picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "shell/failure.h"

namespace mv {
namespace {

struct NumberCase {
  const char* picture;
  double value;
  bool single;  // passed as a float (else as a double, narrowed by the picture)
  const char* expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << '"' << c.picture << "\" with " << c.value << " -> \"" << c.expected << '"';
}

class PictureNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(PictureNumber, Formats) {
  const NumberCase& c = GetParam();
  std::string got = c.single ? FormatPicture(c.picture, {static_cast<float>(c.value)})
                             : FormatPicture(c.picture, {c.value});
  EXPECT_EQ(got, c.expected) << c.picture << " with " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureNumber,
    testing::Values(
        // Right-aligned digits, blanks in front.
        NumberCase{"########.##", 96662.5, true, "   96662.50"},
        NumberCase{"########.##", 0, true, "       0.00"},
        NumberCase{"######.##", 1662.5, true, "  1662.50"},
        NumberCase{"######.##", 999999.94, true, "999999.94"},
        NumberCase{"##.##", 10, true, "10.00"}, NumberCase{"## ", 30, true, "30 "},
        NumberCase{"## ", 7, true, " 7 "}, NumberCase{"$#######.##", 1234.5, true, "$   1234.50"},
        // Below 1: one 0 before the point where there is room for it.
        NumberCase{"#.###", 0.5, true, "0.500"}, NumberCase{"#.###", 0, true, "0.000"},
        NumberCase{".###", 0.25, true, ".250"}, NumberCase{".###", 0.5, true, ".500"},
        NumberCase{"###.##", 0.07, true, "  0.07"},
        // Rounding works on the float's exact binary value: the nearest
        // float to 0.285 lies just below it, to 0.995 just above.
        NumberCase{"#.##", 0.285, true, "0.28"}, NumberCase{"#.##", -0.285, true, "-.28"},
        NumberCase{"##.##", 2.675, true, " 2.67"}, NumberCase{"#####.##", 1.005, true, "    1.00"},
        NumberCase{"######.##", 0.995, true, "     1.00"},
        NumberCase{"######.##", 99.995, true, "   100.00"},
        // An exact half goes away from zero.
        NumberCase{"##.##", 0.125, true, " 0.13"}, NumberCase{"##.##", -0.375, true, "-0.38"},
        NumberCase{"#######", 123.5, true, "    124"},
        NumberCase{"#######", -123.5, true, "   -124"}, NumberCase{"##.###", 1.75, true, " 1.750"},
        NumberCase{"####.##", 877.5716, true, " 877.57"},
        // Above 131072 the shortest decimal text of a float can drop the
        // digit that decides the cents; the binary value keeps it.
        NumberCase{"########.##", 600000.19, true, "  600000.19"},
        NumberCase{"########.##", 412345.67f + 98765.43f, false, "  511111.09"},
        NumberCase{"########.##", 174398.90625, true, "  174398.91"},
        NumberCase{"########.##", 123456789, true, "%123456792.00"},
        NumberCase{"###.##", 83.504997, true, " 83.50"},
        NumberCase{"###.##", 1002.06f / 12.0, false, " 83.50"},
        NumberCase{"###.##", 187.45f / 2.0, false, " 93.72"},
        NumberCase{"###.##", 93.7249985, true, " 93.72"},
        // A double is shown as the float it would be stored as.
        NumberCase{"######.##", 999999.99, false, "%1000000.00"},
        // Float digits that a double would show differently.
        NumberCase{"########.##", 16777217.0, true, "16777216.00"},
        NumberCase{"##.#####", 0.1, true, " 0.10000"},
        // Signs.
        NumberCase{"######.##", -12.5, true, "   -12.50"}, NumberCase{"#.##", -0.5, true, "-.50"},
        NumberCase{"##.##", -0.5, true, "-0.50"}, NumberCase{"#.##", -0.004, true, "0.00"},
        NumberCase{"######.##", -0.0, true, "     0.00"}, NumberCase{"###", -0.4, true, "  0"},
        // Too wide: "%" and the whole number, the output grows.
        NumberCase{"##.##", 123.456, true, "%123.46"}, NumberCase{"#.###", 12.5, true, "%12.500"},
        NumberCase{"######.##", 1000000, true, "%1000000.00"},
        NumberCase{"######.##", -100000, true, "%-100000.00"},
        NumberCase{"##.##", 99.996, true, "%100.00"}, NumberCase{"## ", 100, true, "%100 "},
        NumberCase{"#.##", -1, true, "%-1.00"}, NumberCase{".###", 1.5, true, "%1.500"},
        NumberCase{".###", -0.25, true, "%-0.250"},
        NumberCase{"#", 3e38, true, "%300000000549775575777803994281145270272"},
        // A point that ends a field still counts as its point.
        NumberCase{"###.", 12, true, " 12."}));

TEST(Picture, TextFields) {
  const std::string name30 = "\\                            \\";
  ASSERT_EQ(name30.size(), 30u);
  EXPECT_EQ(FormatPicture(name30, {"JOHN DOE"}), "JOHN DOE" + std::string(22, ' '));
  EXPECT_EQ(FormatPicture(name30, {std::string(35, 'A')}), std::string(30, 'A'));
  EXPECT_EQ(FormatPicture("\\\\|", {"ABC"}), "AB|");
  EXPECT_EQ(FormatPicture("[\\ \\]", {""}), "[   ]");
  EXPECT_EQ(FormatPicture("<&>", {"any length of text"}), "<any length of text>");
}

TEST(Picture, LiteralsAroundFields) {
  EXPECT_EQ(FormatPicture(" Interest -  Monthly $ ###.##  Daily $ ###.## ", {43.75f, 1.4375f}),
            " Interest -  Monthly $  43.75  Daily $   1.44 ");
  EXPECT_EQ(
      FormatPicture("32\x10"
                    "Fees + Pri####.##  Int####.##  Ins###.##  Tax###.## PMI###.## = Pmt $####.##",
                    {44.24f, 833.33f, 25.0f, 100.5f, 0.0, 1003.07f}),
      "32\x10"
      "Fees + Pri  44.24  Int 833.33  Ins 25.00  Tax100.50 PMI  0.00 = Pmt $1003.07");
  // Characters that are not fields are copied: "$ % + - = ( ) x", letters,
  // digits, a "." without "#" after it, a lone "\".
  EXPECT_EQ(FormatPicture("(x+1)=-% ##. \\ end.", {5}), "(x+1)=-%  5. \\ end.");
  EXPECT_EQ(FormatPicture("&: ##.## @ \\  \\", {"Rate", 7.25f, "monthly"}), "Rate:  7.25 @ mont");
  // An overflowing field pushes the rest of the line to the right.
  EXPECT_EQ(FormatPicture("##.##|##", {123.4f, 5}), "%123.40| 5");
  // Two points: the second starts a new field.
  EXPECT_EQ(FormatPicture("##.##.##", {1.5f, 0.25f}), " 1.50.25");
}

TEST(Picture, StopsAtTheFirstFieldWithoutAValue) {
  EXPECT_EQ(FormatPicture("A ## B ## C", {1}), "A  1 B ");
  EXPECT_EQ(FormatPicture("A ## B", {1}), "A  1 B");
  EXPECT_EQ(FormatPicture("Total ##", {}), "Total ");
  EXPECT_EQ(FormatPicture("no fields", {}), "no fields");
  // More values than fields: the picture is used again.
  EXPECT_EQ(FormatPicture("[##]", {1, 2}), "[ 1][ 2]");
  EXPECT_EQ(FormatPicture("no fields", {1}), "no fields");
}

// Short of room, a figure too wide for its field keeps to the field: "%"
// and its whole dollars (rounded) when they fit, stars only when not.
TEST(Picture, TooWideForItsRoom) {
  const struct {
    const char* picture;
    float value;
    int room;
    const char* shown;
  } cases[] = {
      {"Int####.##  Ins", 10201.5f, 15, "Int%10202   Ins"},
      {"Pmt $####.##", 11636.14f, 12, "Pmt $%11636 "},
      {"Pmt $####.##", 11635.5f, 12, "Pmt $%11636 "},  // a half goes up
      {"Pmt $####.##", 175514.31f, 12, "Pmt $%175514"},
      {"Pmt $####.##", 1755143.1f, 12, "Pmt $%******"},
      {"####.##", -10201.5f, 7, "%-10202"},
      {"####.##", -102010.5f, 7, "%******"},
      {"#.###", 12.5f, 5, "%13  "},
      {"###", 1234, 3, "%**"},
      {"Pmt $####.##", 11636.14f, 14, "Pmt $%11636.14"},  // room for the whole figure
      {"Pmt $####.##", 1636.14f, 12, "Pmt $1636.14"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatPictureIn(c.picture, {c.value}, c.room), c.shown) << c.picture << c.value;
}

TEST(Picture, MismatchedAndNonFiniteValuesFail) {
  EXPECT_THROW(FormatPicture("##.##", {"text"}), RunTimeFailure);
  EXPECT_THROW(FormatPicture("\\ \\", {1.5f}), RunTimeFailure);
  EXPECT_THROW(FormatPicture("##.##", {std::numeric_limits<double>::infinity()}), RunTimeFailure);
  EXPECT_THROW(FormatPicture("##.##", {std::numeric_limits<float>::quiet_NaN()}), RunTimeFailure);
}

// The kept results never stand in for another figure: 3,000 figures through
// one picture fill every slot many times over, and each still shows itself;
// then a cost cleared to 0 shows 0.
TEST(Picture, KeptResultsAreTheFiguresOwn) {
  PictureResults::Reset();
  char expected[32];
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 3000; ++i) {
      const float v = static_cast<float>(i) * 7.25f + 0.5f;  // exact in a float
      std::snprintf(expected, sizeof expected, "%9.2f", static_cast<double>(v));
      ASSERT_EQ(FormatPicture("######.##", {v}), expected) << i;
    }
    EXPECT_EQ(FormatPicture("######.##", {0.0f}), "     0.00");
    EXPECT_EQ(FormatPicture("$######.##", {0.0f}), "$     0.00");
  }
  ASSERT_NE(PictureResults::Find("######.##", 0.0f, false), nullptr);
  EXPECT_EQ(*PictureResults::Find("######.##", 0.0f, false), "     0.00");
  EXPECT_EQ(PictureResults::Find("######.##", 0.0f, true), nullptr);
  PictureResults::Reset();
  EXPECT_EQ(PictureResults::Find("######.##", 0.0f, false), nullptr);
}

}  // namespace
}  // namespace mv

#include "shell/number.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/entry.h"

namespace mv {
namespace {

struct ParseCase {
  const char* text;
  double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" -> " << c.expected;
}

class ParseNumberCase : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberCase, Reads) {
  EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberCase,
    testing::Values(
        // Stops at the first character that does not continue the number.
        ParseCase{"12.5.3", 12.5}, ParseCase{"1-2", 1}, ParseCase{"1,250", 1}, ParseCase{"12-", 12},
        ParseCase{"$200", 0}, ParseCase{"abc", 0}, ParseCase{"-", 0}, ParseCase{"", 0},
        ParseCase{".", 0}, ParseCase{"+", 0}, ParseCase{"--5", 0}, ParseCase{"5x3", 5},
        // Sign and point.
        ParseCase{"-.5", -0.5}, ParseCase{"+7", 7}, ParseCase{"-12", -12}, ParseCase{"7.", 7},
        ParseCase{"0.01", 0.01}, ParseCase{"-0", 0},
        // Blanks, tabs, CR and LF are skipped wherever they stand.
        ParseCase{"1 500", 1500}, ParseCase{"  - 1 2 . 5 ", -12.5}, ParseCase{"\t1\r\n2", 12},
        ParseCase{"1 e 3", 1000},
        // Exponents with E or D in either case.
        ParseCase{"1e3", 1000}, ParseCase{"2D2", 200}, ParseCase{"2d-2", 0.02},
        ParseCase{"1.5E+2", 150}, ParseCase{"1e", 1}, ParseCase{"1e-", 1}, ParseCase{"3E2.5", 300},
        ParseCase{"1e1e1", 10}, ParseCase{"1e-99999999999999999999", 0}, ParseCase{"0e99999", 0},
        // Hexadecimal and octal whole numbers.
        ParseCase{"&H1F", 31}, ParseCase{"&hff", 255}, ParseCase{"&O17", 15}, ParseCase{"&o19", 1},
        ParseCase{"&H", 0}, ParseCase{"&H1.5", 1}, ParseCase{" & H 1 0", 16}, ParseCase{"&X1", 0},
        ParseCase{"-&H10", 0}));

TEST(ParseNumber, HugeExponentsGiveInfinityNotACrash) {
  EXPECT_EQ(ParseNumber("1e400"), HUGE_VAL);
  EXPECT_EQ(ParseNumber("-1D99999999999999999999"), -HUGE_VAL);
  EXPECT_EQ(ParseNumber("1e-400"), 0);
  // The first non-zero digit decides between too large and too small.
  EXPECT_EQ(ParseNumber("0.0001e309"), 1e305);
  EXPECT_EQ(ParseNumber(std::string(400, '1') + "e-1"), HUGE_VAL);
  EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1e-300"), 0);
  EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1e800"), HUGE_VAL);
  EXPECT_EQ(ParseNumber(std::string(5000, '9')), HUGE_VAL);
}

TEST(ParseNumber, AfterTheAmountFilter) {
  struct {
    const char* typed;
    double expected;
  } cases[] = {{"1,500", 1500},    {"$1500.00", 1500}, {"abc", 0},
               {"$1,25.5", 125.5}, {"-12", -12},       {"12-", 12}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseNumber(FilterChars(c.typed, kAmountChars)), c.expected) << c.typed;
}

}  // namespace
}  // namespace mv

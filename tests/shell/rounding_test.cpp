#include "shell/rounding.h"

#include <gtest/gtest.h>

#include "shell/failure.h"
#include "shell/picture.h"

namespace mv {
namespace {

struct RoundCase {
  float value;
  float unit;
  int units;          // the result is this many units, stored as a float
  const char* shown;  // through "#####.###"
};

void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << c.value << " @ " << c.unit << " -> " << c.shown;
}

void Check(float got, const RoundCase& c) {
  // Exactly the multiple of the single-precision unit, rounded to a float:
  // 100 @ 0.01 is the float literal 99.99f, 123.45 @ 0.01 is one float below
  // 123.44f, and both show as their cents.
  EXPECT_EQ(got, static_cast<float>(c.units * static_cast<double>(c.unit)))
      << c.value << " @ " << c.unit;
  EXPECT_EQ(FormatPicture("#####.###", {got}), c.shown) << c.value << " @ " << c.unit;
}

class RoundDownCase : public testing::TestWithParam<RoundCase> {};
class RoundDownTolerantCase : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundDownCase, Cuts) {
  Check(RoundDown(GetParam().value, GetParam().unit), GetParam());
}

TEST_P(RoundDownTolerantCase, Cuts) {
  Check(RoundDownTolerant(GetParam().value, GetParam().unit), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundDownCase,
    testing::Values(
        // A quotient on or just above a whole number loses a unit.
        RoundCase{100.0f, 0.01f, 9999, "   99.990"}, RoundCase{123.45f, 0.01f, 12344, "  123.440"},
        RoundCase{12.5f, 0.01f, 1249, "   12.490"}, RoundCase{125.0f, 0.5f, 249, "  124.500"},
        // Others cut towards zero.
        RoundCase{1000.0f, 0.01f, 100000, " 1000.000"},
        RoundCase{872.34f, 0.01f, 87234, "  872.340"},
        RoundCase{872.349f, 0.01f, 87234, "  872.340"}, RoundCase{0.95f, 0.1f, 9, "    0.900"},
        // The sign is applied after the cut.
        RoundCase{-0.95f, 0.1f, -9, "   -0.900"}, RoundCase{-100.0f, 0.01f, -9999, "  -99.990"},
        RoundCase{0.0f, 0.01f, 0, "    0.000"}, RoundCase{0.005f, 0.01f, 0, "    0.000"}));

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundDownTolerantCase,
    testing::Values(
        // A quotient within 0.01 below a whole number counts as it.
        RoundCase{100.0f, 0.01f, 10000, "  100.000"}, RoundCase{0.9995f, 0.1f, 10, "    1.000"},
        RoundCase{872.496f, 0.5f, 1745, "  872.500"},
        // Others cut towards zero.
        RoundCase{123.459f, 0.01f, 12345, "  123.450"}, RoundCase{0.999f, 0.1f, 9, "    0.900"},
        RoundCase{872.49f, 0.5f, 1744, "  872.000"}, RoundCase{-0.95f, 0.1f, -9, "   -0.900"},
        RoundCase{-0.9995f, 0.1f, -10, "   -1.000"}, RoundCase{0.0f, 0.1f, 0, "    0.000"}));

TEST(Rounding, SpotValuesAreTheFloatLiterals) {
  EXPECT_EQ(RoundDown(100.0f, 0.01f), 99.99f);
  EXPECT_EQ(RoundDown(1000.0f, 0.01f), 1000.0f);
  EXPECT_EQ(RoundDown(125.0f, 0.5f), 124.5f);
  EXPECT_EQ(RoundDownTolerant(100.0f, 0.01f), 100.0f);
  EXPECT_EQ(RoundDownTolerant(872.496f, 0.5f), 872.5f);
  EXPECT_EQ(RoundDownTolerant(0.9995f, 0.1f), 1.0f);
}

TEST(Rounding, ZeroUnitIsAFailure) {
  EXPECT_THROW(RoundDown(5.0f, 0.0f), RunTimeFailure);
  EXPECT_THROW(RoundDownTolerant(5.0f, 0.0f), RunTimeFailure);
}

}  // namespace
}  // namespace mv

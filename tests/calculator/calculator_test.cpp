#include "calculator/calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/failure.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::kNormal;
using test::kStatus;

TEST(Calculator, OneUse) {
  struct Case {
    std::string keys;
    float before;       // CalcResult from an earlier use
    const char* row22;  // columns 1 to 50
  } cases[] = {
      {"12.5\r*4\r", 0, "         12.50     *         4.00      =    50.00 "},
      {"10\r/4\r", 0, "         10.00     /         4.00      =     2.50 "},
      {"10\r-12.25\r", 0, "         10.00     -        12.25      =    -2.25 "},
      {"1,250\r+$2.5\r", 0, "       1250.00     +         2.50      =  1252.50 "},
      // No operator: the second number is still asked for, the old result stays.
      {"7\r\r3\r", 0, "          7.00               3.00      =     0.00 "},
      {"7\r\x1b"
       "3\r",
       50, "          7.00               3.00      =    50.00 "},
      // Keys other than the operators, ENTER and ESC are passed over.
      {std::string("2\rx=") + keys::kUp + "*abc3\r", 0,
       "          2.00     *         3.00      =     6.00 "},
      // Too wide for the room before the operator: marked, not cut. What was
      // typed past the field does not stay.
      {"123456789012345\r-123456789012345\r", 0,
       "    %*********     -    %********      =     0.00 "},
  };
  const std::string huge = "1" + std::string(38, '0');  // 1E38
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::Session s(c.keys);
    s.app.calc.CalcResult = c.before;
    ASSERT_TRUE(s.Run(ShowCalculator));
    EXPECT_EQ(s.con.Text(22, 1, 50), c.row22);
    EXPECT_EQ(s.con.Text(22, 51, 27), std::string(27, ' '));
  }
  // A result that does not fit before column 80.
  test::Session s(huge + "\r*3\r");
  ASSERT_TRUE(s.Run(ShowCalculator));
  EXPECT_EQ(s.con.Text(22, 40, 41), "=%********" + std::string(31, ' '));
}

TEST(Calculator, PromptsAndColours) {
  test::Session s("12\r+3\r");
  s.app.scr().SetColour(7, 4);  // the row is blanked in the caller's colours
  ASSERT_TRUE(s.Run(ShowCalculator));
  EXPECT_EQ(ColoursAt(s.con.Screen(), 22, 77), (test::Colours{7, 4}));
  EXPECT_EQ(ColoursAt(s.con.Screen(), 22, 6), kNormal);
  // Row 23 keeps its last prompt's first and last columns only.
  EXPECT_EQ(s.con.Text(23, 25, 30), "     " + std::string(21, ' ') + "    ");
  EXPECT_EQ(ColoursAt(s.con.Screen(), 23, 25), kStatus);
  EXPECT_EQ(s.con.Screen().Row(), 22);
  EXPECT_EQ(s.con.Screen().Col(), 50);
}

TEST(Calculator, ResultCarriesOverToTheNextUse) {
  test::Session s("12.5\r*4\r7\r\r3\r");
  ASSERT_TRUE(s.Run(ShowCalculator));
  ASSERT_TRUE(s.Run(ShowCalculator));
  EXPECT_EQ(s.con.Text(22, 40, 10), "=    50.00");
  EXPECT_EQ(s.app.calc.CalcFirst, 7);
  EXPECT_EQ(s.app.calc.CalcSecond, 3);
}

TEST(Calculator, DivisionByZeroAndOverflowAreFailures) {
  const std::string huge = "1" + std::string(30, '0');
  for (const std::string& keys : {std::string("1\r/0\r"), std::string("\r/\r"),
                                  huge + "\r*" + huge + "\r", "1" + std::string(39, '0') + "\r"}) {
    SCOPED_TRACE(keys);
    test::Session s(keys);
    s.app.calc.CalcResult = 5;
    EXPECT_THROW(s.Run(ShowCalculator), RunTimeFailure);
    EXPECT_EQ(s.app.calc.CalcResult, 5);
  }
}

}  // namespace
}  // namespace mv

// Nothing typed or shown before stays on the worksheet: an answer typed past
// its field, or a value replaced by a narrower one, leaves the screen just
// as a plain answer would have.
#include <gtest/gtest.h>

#include "app/edit_loop.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

struct StaleCase {
  const char* name;
  std::string keys;   // typed at the worksheet's choice
  std::string plain;  // the same result typed plainly
};

void PrintTo(const StaleCase& c, std::ostream* os) {
  *os << c.name;
}

class StaleEcho : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleEcho, ScreenAsAPlainAnswerLeavesIt) {
  const StaleCase& c = GetParam();
  test::Session messy(c.keys), plain(c.plain);
  EXPECT_FALSE(messy.Run(RunWorksheet));
  EXPECT_FALSE(plain.Run(RunWorksheet));
  EXPECT_EQ(test::Shown(messy.con.Screen()), test::Shown(plain.con.Screen()));
  for (int r = 1; r <= kRows; ++r)
    for (int col = 1; col <= kCols; ++col)
      ASSERT_EQ(messy.con.At(r, col), plain.con.At(r, col)) << r << "," << col;
}

const std::string kThirtyOne = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleEcho,
    testing::Values(StaleCase{"TermTypedWithDecimals", "8\r\r29.5\r", "8\r\r30\r"},
                    StaleCase{"FeeAnswerYes", "9\rYES\r", "9\rY\r"},
                    StaleCase{"FeeAnswerOverThePercentLabel", "9\rYESPLEASE\r", "9\rY\r"},
                    StaleCase{"BuyerNameOverTheSellerLabel", "1\r" + kThirtyOne + "\r",
                              "1\r" + kThirtyOne.substr(0, 30) + "\r"},
                    StaleCase{"LongLoanTypeInTheWalkBecomes1",
                              "N\r\r\r\r" + std::string(20, '4') + "\r", "N\r\r\r\r1\r"},
                    StaleCase{"WidePriceThenZero", "5\r99999999999\r5\r0\r", "5\r0\r"},
                    StaleCase{"WideDownPaymentThenZero", "5\r200000000000\r6\r100000000000\r6\r0\r",
                              "5\r200000000000\r6\r0\r"},
                    // A huge negative inspection, then 0: the cost screen and the
                    // worksheet under it.
                    StaleCase{"HugeInspectionThenZero",
                              "17\r-1E38\r\r\r\r\r\r\r\r\r"
                              "17\r0\r\r\r\r\r\r\r\r\r",
                              "17\r0\r\r\r\r\r\r\r\r\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// A figure that cannot be shown whole before the next one, or before column
// 80, shows "%" and its whole dollars over its field, or stars when even
// they do not fit: never its first digits.
TEST(StaleEcho, FiguresTooWideShowStars) {
  test::Session s("5\r20000000\r8\r10\r30\r");
  EXPECT_FALSE(s.Run(RunWorksheet));
  EXPECT_EQ(s.con.Text(21, 66, 14), "= Pmt $%175514");
  test::Session down("5\r200000000000\r6\r100000000\r");
  EXPECT_FALSE(down.Run(RunWorksheet));
  // The down payment fits before the loan's label; the loan does not fit
  // before column 80.
  EXPECT_EQ(down.con.Text(4, 43, 13), "%100000000.00");
  EXPECT_EQ(down.con.Text(4, 69, 12), "%********** ");
  test::Session ins("17\r-1E38\r\r\r\r\r\r\r\r\r");
  EXPECT_FALSE(ins.Run(RunWorksheet));
  EXPECT_EQ(Cp437ToUtf8(ins.con.Text(14, 1, 60)),
            "17►INSPECTIONS     %********       0.00  27►PMI/MIP/VA 0.00 ");
}

// No figure runs over the label after it: a figure too wide for its room
// shows "%" and its whole dollars in its field, or stars.
TEST(StaleEcho, FiguresKeepBeforeTheNextLabel) {
  struct Case {
    const char* name;
    std::string keys;
    int row;
    std::string shown;  // the whole row, from column 1
  } cases[] = {
      {"price", "5\r12345678901\r", 4,
       "5►SALES PRICE:  %********** 6►DOWN PAYMENT       0.00  7►LOAN AMOUNT%********** "},
      {"price of a hundred million", "5\r100000000\r", 4,
       "5►SALES PRICE:  %100000000  6►DOWN PAYMENT       0.00  7►LOAN AMOUNT%100000000  "},
      {"term", "8\r\r123456789\r", 5,
       "8►RATE %  0.00   8►TERM  %123456792 9►PMI/MIP/VA FEE FINANCED (Y/N)  N  % 0.000 "},
      {"rate", "8\r123456789\r\r", 5,
       "8►RATE % %****   8►TERM   0         9►PMI/MIP/VA FEE FINANCED (Y/N)  N  % 0.000 "},
      {"seller's total", "21\r99999999999999\r\r", 17,
       "   TOTAL SELLERS COST   $   %**********     TOTAL BUYERS COST     $        0.00 "},
      {"seller's net", "21\r99999999999999\r\r", 20,
       "   SELLERS NET PROCEEDS $   %**********     BUYER'S COST @ CLOSING$        0.00 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Session s(c.keys);
    EXPECT_FALSE(s.Run(RunWorksheet));
    EXPECT_EQ(Cp437ToUtf8(s.con.Row(c.row)), c.shown);
  }
}

}  // namespace
}  // namespace mv

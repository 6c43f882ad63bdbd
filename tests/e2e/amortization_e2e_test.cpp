// The amortization worksheet, its run and the calculator in the real
// program on a terminal: a run without pauses is drawn to its end, page down
// leaves the worksheet as the old key reads did, the calculator answers.
#include <gtest/gtest.h>

#include "support/pane.h"

using namespace mv::e2e;

namespace {

TEST(AmortizationE2e, RunPageDownAndCalculator) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Pane pane(80, 25);
  ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  for (const char* keys :
       {"5 Enter 125000 Enter", "6 Enter 25000 Enter", "8 Enter 9 Enter 30 Enter"})
    pane.Keys(keys);
  ASSERT_TRUE(pane.WaitForAt(21, 73, U" 804.62")) << pane.Text();

  pane.Keys("A Enter");
  ASSERT_TRUE(pane.WaitForAt(2, 27, U" AMORTIZATION WORKSHEET")) << pane.Text();
  pane.Keys("1");
  pane.Keys("100 Enter");
  ASSERT_TRUE(pane.WaitForAt(12, 41, U" will pay out in 19 years  9 mo.")) << pane.Text();
  EXPECT_TRUE(Shows(pane, 19, 1, U"  237          0.00         2.82         376.18        379.00"));
  EXPECT_TRUE(Shows(pane, 20, 1, U"  360          0.00"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForAt(10, 40, U"│ Press the No. (inside the ◄ ►) │")) << pane.Text();

  pane.Keys("/");
  pane.Keys("12.5 Enter");
  pane.Literal("*");
  pane.Keys("4 Enter");
  ASSERT_TRUE(pane.WaitForAt(22, 40, U"=    50.00")) << pane.Text();

  // Page down arrives as 0 and "Q": it leaves, and the worksheet is drawn.
  pane.Keys("NPage");
  ASSERT_TRUE(pane.WaitForText("SALES / PURCHASE WORKSHEET")) << pane.Text();
  EXPECT_TRUE(Shows(pane, 4, 69, U"  100000.00"));
  pane.Keys("q Enter");
  // The sale typed in is not saved: N lets it go.
  ASSERT_TRUE(pane.WaitForText("Save them first?")) << pane.Text();
  pane.Keys("n");
  ASSERT_TRUE(pane.WaitForAt(21, 1, kShadeRow)) << pane.Text();
  pane.Keys("q");
  ASSERT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
}

}  // namespace

#include "shell/shown_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

// The runs one comparison of every row finds, as "row:first-last", and
// whether each came with the terminal's cells as they were.
struct Runs {
  std::vector<std::string> runs;
  std::vector<std::string> before;  // the first cell of each run as shown before
};

Runs Compare(ShownScreen& shown, const ScreenModel& model) {
  Runs out;
  for (int r = 1; r <= kRows; ++r)
    shown.ChangedRuns(model, r, [&](int first, int last, const Cell* before) {
      out.runs.push_back(std::to_string(r) + ":" + std::to_string(first) + "-" +
                         std::to_string(last));
      out.before.push_back(before ? std::string(1, static_cast<char>(before[first - 1].ch)) : "?");
    });
  shown.AllTaken();
  return out;
}

TEST(ShownScreen, NothingKnownSendsEveryRowWhole) {
  ScreenModel model;
  ShownScreen shown;
  EXPECT_FALSE(shown.Known());
  const Runs first = Compare(shown, model);
  ASSERT_EQ(first.runs.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(first.runs.front(), "1:1-80");
  EXPECT_EQ(first.before.front(), "?");
  EXPECT_TRUE(shown.Known());
  EXPECT_TRUE(Compare(shown, model).runs.empty());
  // After a reset (a resize, the size notice) everything goes again.
  shown.Reset();
  EXPECT_EQ(Compare(shown, model).runs.size(), static_cast<std::size_t>(kRows));
}

// Only cells that differ come back, in stretches of their own: new text, a
// colour change on the same text, and nothing for a row written again as it
// was.
TEST(ShownScreen, OnlyChangedCellsComeBack) {
  ScreenModel model;
  model.SetColour(14, 1);
  model.Clear();
  model.Locate(3, 1);
  model.Print("SALES PRICE      0.00");
  ShownScreen shown;
  Compare(shown, model);

  model.Locate(3, 5);
  model.Print("ab");  // over "S " at columns 5 and 6
  model.Locate(3, 7);
  model.Print("P");  // the same letter: no change
  model.Locate(3, 12);
  model.Print("X");
  model.SetColour(15, 1);
  model.Locate(3, 18);
  model.Print("0.00");  // the same text in another colour
  model.SetColour(14, 1);
  model.Locate(7, 1);
  model.Print("       ");  // a row written again as it was
  const Runs runs = Compare(shown, model);
  EXPECT_EQ(runs.runs, (std::vector<std::string>{"3:5-6", "3:12-12", "3:18-21"}));
  EXPECT_EQ(runs.before, (std::vector<std::string>{"S", " ", "0"}));
  EXPECT_TRUE(Compare(shown, model).runs.empty());

  // A run that ends the row.
  model.Locate(25, 78);
  model.Print("xyz");
  EXPECT_EQ(Compare(shown, model).runs, (std::vector<std::string>{"25:78-80"}));
}

}  // namespace
}  // namespace mv

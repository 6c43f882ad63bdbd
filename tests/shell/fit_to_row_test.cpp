/*
 * Checks how a message too long for its row is shortened: folders in the middle of a path give way
 * to dots first, and the cause after it is kept whole as long as it fits. One test calls FitToRow
 * directly, the other goes through ShowStatusLine to row 24.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/colours.h"
#include "support/test_console.h"

namespace mv {
namespace {

struct FitCase {
  const char* name;
  std::string text;
  std::size_t width;
  std::string shown;
};

TEST(FitToRow, APathLosesItsMiddleAndTheCauseStaysWhole) {
  // In the second case the text has 85 cells for a width of 78. Dropping agent alone would still
  // leave 83, so .local goes too and 76 remain.
  const FitCase cases[] = {
      {"fits as it is", "Cannot save SMITH.net: the disk is full", 78,
       "Cannot save SMITH.net: the disk is full"},
      {"middle folders go first",
       "Autosave is off: cannot write /home/agent/.local/state/morvaldeen (Permission denied)", 78,
       "Autosave is off: cannot write /home/.../state/morvaldeen (Permission denied)"},
      {"as many as it takes",
       "Autosave is off: cannot write /home/agent/one/two/three/four/.local/state/morvaldeen/"
       "recovery-123.net: the disk is full",
       78, "Autosave is off: cannot write /home/.../recovery-123.net: the disk is full"},
      {"a relative path keeps its first folder",
       "Cannot open clients/2026/june/smith/DEAL.net: no such file", 50,
       "Cannot open clients/.../DEAL.net: no such file"},
      {"no path: the subject loses its middle",
       "Cannot print to |lp -d front-desk-printer-on-the-second-floor: the command ended with "
       "status 1",
       70, "Cannot print to |...-the-second-floor: the command ended with status 1"},
      {"only a cause wider than the row is cut", "x: " + std::string(90, 'c'), 78,
       "x: " + std::string(75, 'c')},
  };
  for (const FitCase& c : cases) {
    const std::string shown = FitToRow(c.text, c.width);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_LE(shown.size(), c.width) << c.name;
  }
}

TEST(FitToRow, RowTwentyFourKeepsTheCause) {
  TestConsole con;
  ColourScheme colours;
  EntryField entry;
  ShowStatusLine({con, colours, entry},
                 "Cannot save /home/agent/clients/2026/june/smith/harbor-view/DEAL.net: the disk "
                 "is full; the old file is unchanged");
  // Keeping harbor-view would need 87 cells, so it goes as well. The 75 that remain start in
  // column 3.
  EXPECT_EQ(con.Row(24),
            "  Cannot save /home/.../DEAL.net: the disk is full; the old file is unchanged   ");
}

}  // namespace
}  // namespace mv

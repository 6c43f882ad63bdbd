// The real program in a terminal, saving into and listing the directory it
// was started in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/temp_dir.h"
#include "support/pane.h"

namespace mv {
namespace {

using e2e::Pane;

// Starts the pane's program in a fresh directory (tmux takes the current one).
class FilesE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves back_ empty, which is how TearDown, still run after a skip, knows there
    // is no directory to return to.
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    back_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path);
  }
  void TearDown() override {
    // Leaves the directory before dir_'s destructor removes it.
    if (!back_.empty()) std::filesystem::current_path(back_);
  }
  test::TempDir dir_;
  std::filesystem::path back_;
};

TEST_F(FilesE2e, SaveThenViewInTheCurrentDirectory) {
  Pane pane(80, 25);
  ASSERT_TRUE(pane.WaitForAt(21, 1, e2e::kShadeRow)) << pane.Text();
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  pane.Keys("1 Enter");
  pane.Literal("SMITH, REN\u00c9");
  pane.Keys("Enter F Enter S Enter");
  ASSERT_TRUE(pane.WaitForText("Enter File Name")) << pane.Text();
  pane.Literal("house");
  pane.Keys("Enter");
  // A file not yet there reads as empty, so the poll simply goes on until the save has landed.
  ASSERT_TRUE(pane.WaitFor([&] { return dir_.Read("house.net").size() > 400; })) << pane.Text();
  // É goes in as Unicode but is kept as the single code page byte 0x90.
  EXPECT_NE(dir_.Read("house.net").find("\"SMITH, REN\x90\""), std::string::npos);

  // The work was just saved, so Q leaves without the unsaved-changes question.
  pane.Keys("Q Enter");
  ASSERT_TRUE(pane.WaitForAt(21, 1, e2e::kShadeRow)) << pane.Text();
  pane.Keys("2 2");
  // The listing pads the name to eight columns: "house" plus three spaces, then the extension.
  ASSERT_TRUE(pane.WaitForAt(4, 1, U"house   .net")) << pane.Text();
  // canonical resolves symbolic links in the temporary path, as the working directory shown by the
  // program does.
  EXPECT_TRUE(e2e::Shows(pane, 3, 1, e2e::ToU32(std::filesystem::canonical(dir_.path).string())));
  EXPECT_NE(pane.Text().find("Bytes free"), std::string::npos);
  // Typed in capitals, yet it must open house.net.
  pane.Literal("HOUSE");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("Press ENTER To Continue")) << pane.Text();
  EXPECT_TRUE(e2e::Shows(pane, 2, 10, U"SMITH, REN\u00c9"));
  EXPECT_TRUE(e2e::Shows(pane, 19, 3, U"SELLING PRICE     "));
  pane.Keys("Enter q q");
  ASSERT_TRUE(pane.WaitForText(e2e::kExitMarker + "0")) << pane.Text();
  // Names includes hidden files, so a leftover temporary file would fail this.
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"house.net"});
}

}  // namespace
}  // namespace mv

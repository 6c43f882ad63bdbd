/*
 * Runs start-up in a test session, then checks the screen it leaves: shaded rows, title lines,
 * both numbered choices, the quit choice, the prompt with its colours, and the hidden cursor.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace mv {
namespace {

TEST(MainMenu, DrawsTheMenu) {
  test::Session run;
  EXPECT_FALSE(run.Run(StartUp));
  const std::string shade(80, '\xB0');
  EXPECT_EQ(run.con.Row(2), shade);
  EXPECT_EQ(run.con.Row(5), shade);
  EXPECT_EQ(run.con.Row(19), shade);
  EXPECT_EQ(run.con.Row(21), shade);
  EXPECT_EQ(run.con.At(2, 1).fg, 15);
  EXPECT_EQ(run.con.At(2, 1).bg, 1);
  EXPECT_EQ(run.con.Text(3, 28, 25), "MORVALDEEN  1.46 Rev.1093");
  EXPECT_EQ(run.con.Text(4, 28, 25), "   REAL ESTATE PROGRAM   ");
  // The literal is split after the first escape because a hex escape takes in every hex digit that
  // follows it, so the 1 would become part of it.
  EXPECT_EQ(run.con.Text(9, 20, 36),
            "\x11"
            "1\x10     SALES / PURCHASE  WORKSHEET ");
  EXPECT_EQ(run.con.Text(11, 20, 35),
            "\x11"
            "2\x10     SYSTEM SET UP FILE/DEFAULTS");
  EXPECT_EQ(run.con.Text(13, 20, 35), "\x11Q\x10     QUIT/EXIT and RETURN TO DOS");
  EXPECT_EQ(run.con.Text(20, 30, 23), " Your Selection Please ");
  EXPECT_EQ(run.con.At(20, 30).fg, 14);
  EXPECT_EQ(run.con.At(20, 30).bg, 1);
  EXPECT_EQ(run.con.Row(10), std::string(80, ' '));
  EXPECT_FALSE(run.con.Screen().CursorVisible());
}

}  // namespace
}  // namespace mv

/*
 * Types into the entry field and checks the text it returns, its echo on the screen and the
 * amounts made from it. ReadField takes its place and width from app.entry, so these must be set
 * before the call, and leaves the line in EditText; EnterAmount sets the place itself from its
 * arguments. A session without keys stops at the first read, which lets a test see the bare bar.
 * The remaining tests cover float range checks, the colour pairs and the menu key markers.
 */
#include <gtest/gtest.h>

#include "shell/entry.h"
#include "shell/numeric.h"
#include "support/session.h"

namespace mv {
namespace {

TEST(ReadField, DrawsTheBarThenEchoesInTheNormalPair) {
  test::Session s("ab" + keys::kBackspace + "c\r");
  s.app.entry.PromptRow = 4;
  s.app.entry.PromptCol = 17;
  s.app.entry.PromptWidth = 11;
  // Look at the bar before the first key is typed.
  test::Session bar;
  // No keys are queued, so ReadField draws its bar and then stops waiting. Eleven cells from
  // column 17 end at 27, which makes 28 the first that must stay untouched.
  bar.app.entry.PromptRow = 4;
  bar.app.entry.PromptCol = 17;
  bar.app.entry.PromptWidth = 11;
  bar.Run(ReadField);
  EXPECT_EQ(bar.con.Text(4, 17, 11), std::string(11, ' '));
  EXPECT_EQ(bar.con.At(4, 17).bg, 7);  // status pair
  EXPECT_EQ(bar.con.At(4, 27).bg, 7);
  EXPECT_EQ(bar.con.At(4, 28).bg, 0);  // untouched beyond the bar
  EXPECT_TRUE(bar.con.Screen().CursorVisible());
  EXPECT_EQ(bar.con.Screen().Col(), 17);

  ASSERT_TRUE(s.Run(ReadField));
  EXPECT_EQ(s.app.entry.EditText, "ac");
  EXPECT_EQ(s.con.Text(4, 17, 3), "ac ");
  EXPECT_EQ(s.con.At(4, 17).fg, 14);  // echo in the normal pair
  EXPECT_EQ(s.con.At(4, 17).bg, 1);
  EXPECT_EQ(s.con.At(4, 19).bg, 7);  // the rest of the bar stays

  // Backspace takes the echo back too.
  test::Session back("ab" + keys::kBackspace + "\r");
  back.app.entry.PromptRow = 4;
  back.app.entry.PromptCol = 17;
  back.app.entry.PromptWidth = 11;
  ASSERT_TRUE(back.Run(ReadField));
  EXPECT_EQ(back.app.entry.EditText, "a");
  EXPECT_EQ(back.con.Text(4, 17, 2), "a ");
}

TEST(ReadField, LineRunsPastTheBarAndIsKeptPastColumn80) {
  // Thirty characters less one make 29. The bar covers columns 70 to 74, so 75 to 80 and the next
  // row must come back blank, while the text keeps its full length.
  test::Session s(std::string(30, 'x') + keys::kBackspace + "\r");
  s.app.entry.PromptRow = 2;
  s.app.entry.PromptCol = 70;
  s.app.entry.PromptWidth = 5;
  ASSERT_TRUE(s.Run(ReadField));
  EXPECT_EQ(s.app.entry.EditText, std::string(29, 'x'));
  // Once taken, the echo stays on the bar only: what ran past it gets back
  // what the screen showed there.
  EXPECT_EQ(s.con.Text(2, 70, 5), std::string(5, 'x'));
  EXPECT_EQ(s.con.Text(2, 75, 6), std::string(6, ' '));
  EXPECT_EQ(s.con.Row(3), std::string(80, ' '));
}

TEST(ReadField, TakesAtMostALongLine) {
  // Characters past kMaxLine are dropped, yet ENTER is still accepted and ends the entry.
  test::Session s(std::string(300, 'y') + "\r");
  s.app.entry.PromptRow = 2;
  s.app.entry.PromptCol = 1;
  s.app.entry.PromptWidth = 80;
  ASSERT_TRUE(s.Run(ReadField));
  EXPECT_EQ(s.app.entry.EditText, std::string(Console::kMaxLine, 'y'));
  EXPECT_EQ(s.con.Row(2), std::string(80, 'y'));
}

TEST(ReadField, IgnoresExtendedAndControlKeys) {
  // ESC does not leave a field; it is skipped like the arrow and TAB. The byte E9 is above ASCII
  // and is kept as a character. The literal is split after it because the 2 would otherwise be
  // read as part of the hex escape.
  test::Session s(keys::kUp + "1" + keys::kEsc + keys::kTab +
                  "\xE9"
                  "2\r");
  s.app.entry.PromptRow = 5;
  s.app.entry.PromptCol = 10;
  ASSERT_TRUE(s.Run(ReadField));
  EXPECT_EQ(s.app.entry.EditText,
            "1\xE9"
            "2");
}

struct AmountCase {
  const char* typed;
  // Passed on to EnterAmount. In both modes commas and a dollar sign are dropped and an empty line
  // keeps the old amount; the unfiltered cases also read an exponent and a &H number, so &H10
  // gives 16.
  bool filtered;
  float expected;
};

TEST(EnterAmount, FiltersAndConverts) {
  const AmountCase cases[] = {
      {"", true, 123456.78f},    {"1,500", true, 1500},
      {"$1500.00", true, 1500},  {"abc", true, 0},
      {"-12", true, -12},        {"12-", true, 12},
      {"$1,250.00", true, 1250}, {"1,250", false, 1250},
      {"$200", false, 200},      {"142,345.67", false, 142345.67f},
      {"1e3", false, 1000},      {"&H10", false, 16},
      {"1 500", false, 1500},    {"", false, 123456.78f},
  };
  for (const AmountCase& c : cases) {
    test::Session s(std::string(c.typed) + "\r");
    float value = 0;
    s.Run([&](App& app) { value = EnterAmount(app, 8, 60, 9, 123456.78f, c.filtered); });
    EXPECT_EQ(value, c.expected) << c.typed;
    EXPECT_EQ(s.app.entry.PromptRow, 8);
    EXPECT_EQ(s.app.entry.PromptCol, 60);
    EXPECT_EQ(s.app.entry.PromptWidth, 9);
  }
}

TEST(EnterAmount, AnAmountBeyondSinglePrecisionIsAFailure) {
  // Forty-five nines are nearly 1e45, far above the float limit of about 3.4e38, and the failure
  // comes out through Run.
  test::Session s(std::string(45, '9') + "\r");
  EXPECT_THROW(s.Run([](App& app) { EnterAmount(app, 4, 17, 11, 0); }), RunTimeFailure);
}

TEST(EnterText, KeepsTheOldTextOnEnterAndTakesAnyLength) {
  test::Session keep("\r");
  std::string text;
  keep.Run([&](App& app) { text = EnterText(app, 2, 10, 30, "OLD"); });
  EXPECT_EQ(text, "OLD");
  // Forty characters in a field of 30: the width sizes the bar and does not limit the text.
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklm";
  test::Session typed(forty + "\r");
  typed.Run([&](App& app) { text = EnterText(app, 2, 10, 30, "OLD"); });
  EXPECT_EQ(text, forty);
}

TEST(Numbers, StoreRefusesWhatAFloatCannotHold) {
  EXPECT_EQ(Store(1662.5), 1662.5f);
  EXPECT_EQ(Store(-0.0), 0.0f);
  // 1e39 is an ordinary double, so the range must be checked before narrowing to float.
  EXPECT_THROW(Store(1e39), RunTimeFailure);
  EXPECT_THROW(Store(-1e39), RunTimeFailure);
  EXPECT_THROW(Store(std::numeric_limits<double>::quiet_NaN()), RunTimeFailure);
  EXPECT_THROW(Store(std::numeric_limits<double>::infinity()), RunTimeFailure);
  EXPECT_EQ(Quotient(1, 4), 0.25);
  EXPECT_THROW(Quotient(1, 0), RunTimeFailure);
  // Neither operand is unusual, but the result is beyond a double as well.
  EXPECT_THROW(Quotient(1e308, 1e-308), RunTimeFailure);
}

TEST(ColourScheme, SwitchesAllFourPairs) {
  test::Session s;
  // Four pairs of foreground and background: 14 on 1 is normal text, 15 on 1 the bright keys and 1
  // on 7 the field's bar.
  EXPECT_EQ(s.app.settings.colours, (ColourScheme{14, 1, 7, 4, 15, 1, 1, 7}));
  s.app.settings.MonochromeSetting = 1;
  ApplyColourScheme(s.app.settings);
  EXPECT_EQ(s.app.settings.colours, (ColourScheme{7, 0, 0, 7, 15, 0, 0, 7}));
  // Only a setting above 0 selects monochrome, so -3 brings the colours back. The pairs are
  // stored, so ApplyColourScheme has to follow each change.
  s.app.settings.MonochromeSetting = -3;
  ApplyColourScheme(s.app.settings);
  EXPECT_EQ(s.app.settings.colours, (ColourScheme{14, 1, 7, 4, 15, 1, 1, 7}));
}

TEST(MenuKey, MarkersNormalKeyBright) {
  test::Session s;
  s.app.scr().Locate(25, 1);
  WriteMenuKey(s.app, "FHA", "  ");
  // The marker bytes 11 and 10 hex are the left and right arrowheads. The literal is split because
  // F is a hex digit and would join the first escape.
  EXPECT_EQ(s.con.Text(25, 1, 7),
            "\x11"
            "FHA\x10  ");
  EXPECT_EQ(s.con.At(25, 1).fg, 14);
  EXPECT_EQ(s.con.At(25, 2).fg, 15);
  EXPECT_EQ(s.con.At(25, 4).fg, 15);
  EXPECT_EQ(s.con.At(25, 5).fg, 14);
  EXPECT_EQ(s.con.At(25, 6).fg, 14);
}

}  // namespace
}  // namespace mv

// Key decoding of the terminal console: curses key codes and typed Unicode
// into the two-character form the screens read.
#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/console.h"
#include "shell/terminal_console.h"

namespace mv {
namespace {

std::string Ext(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

TEST(TerminalKeys, KeyCodesBecomePcScanCodes) {
  const struct {
    int code;
    std::string key;
  } cases[] = {
      {KEY_ENTER, keys::kEnter},   {KEY_BACKSPACE, keys::kBackspace},
      {KEY_BTAB, keys::kShiftTab}, {KEY_UP, keys::kUp},
      {KEY_DOWN, keys::kDown},     {KEY_LEFT, keys::kLeft},
      {KEY_RIGHT, keys::kRight},   {KEY_HOME, Ext(71)},
      {KEY_END, Ext(79)},          {KEY_PPAGE, Ext(73)},
      {KEY_NPAGE, Ext(81)},        {KEY_IC, Ext(82)},
      {KEY_DC, Ext(83)},           {KEY_F(1), Ext(59)},
      {KEY_F(10), Ext(68)},        {KEY_F(11), Ext(133)},
      {KEY_F(12), Ext(134)},       {KEY_MOUSE, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeTerminalKey(true, static_cast<unsigned>(c.code)), c.key) << c.code;
}

TEST(TerminalKeys, TypedCharactersBecomeCp437) {
  const struct {
    unsigned ch;
    std::string key;
  } cases[] = {
      {'\r', keys::kEnter},
      {'\n', keys::kEnter},
      {127, keys::kBackspace},
      {8, keys::kBackspace},
      {27, keys::kEsc},
      {9, keys::kTab},
      {'q', "q"},
      {' ', " "},
      {0x00E9, "\x82"},  // é
      {0x00BD, "\xAB"},  // ½
      {0x2591, "\xB0"},  // ░
      {0x20AC, ""},      // € has no CP437 form
      {0x1F600, ""},     // nor has an emoji
      {0x263A, ""},      // ☺ shares its byte with Ctrl-A
      {0x2302, ""},      // ⌂ would be DEL
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeTerminalKey(false, c.ch), c.key) << c.ch;
}

}  // namespace
}  // namespace mv

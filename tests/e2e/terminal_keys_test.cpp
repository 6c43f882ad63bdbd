// Key decoding of the terminal console: curses key codes and typed Unicode
// into the two-character form the screens read.
#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/console.h"
#include "shell/letters.h"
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
      {0x00CB, "E"},     // Ë: the code page has ë but no Ë
      {0x00CD, "I"},     // Í
      {0x0141, "L"},     // Ł
      {0x0218, "S"},     // Ș
      {0x0219, "s"},     // ș
      {0x00F5, "o"},     // õ
      {0x1EC7, "e"},     // ệ
      {0x00D8, "O"},     // Ø
      {0x0308, ""},      // a combining mark adds nothing
      {0x20AC, "?"},     // € has no CP437 form, nor a letter
      {0x1F600, "?"},    // nor has an emoji
      {0x0416, "?"},     // Ж
      {0x263A, ""},      // ☺ shares its byte with Ctrl-A
      {0x2302, ""},      // ⌂ would be DEL
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeTerminalKey(false, c.ch), c.key) << c.ch;
}

// A letter and the combining mark typed after it make one letter where
// Latin-1 has one; the terminal then maps it as a typed letter.
TEST(TerminalKeys, LetterAndMarkCompose) {
  const struct {
    char32_t base, mark, both;
  } cases[] = {
      {'E', 0x0301, 0x00C9}, {'e', 0x0301, 0x00E9}, {'n', 0x0303, 0x00F1}, {'N', 0x0303, 0x00D1},
      {'a', 0x030A, 0x00E5}, {'C', 0x0327, 0x00C7}, {'u', 0x0308, 0x00FC}, {'y', 0x0308, 0x00FF},
      {'E', 0x0308, 0x00CB}, {'S', 0x030C, 0},      {'B', 0x0301, 0},      {'E', 'x', 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<unsigned>(ComposeLetter(c.base, c.mark)), static_cast<unsigned>(c.both))
        << static_cast<char>(c.base) << static_cast<unsigned>(c.mark);
  EXPECT_EQ(DecodeTerminalKey(false, ComposeLetter('E', 0x0301)), "\x90");  // É
  EXPECT_TRUE(IsCombiningMark(0x0301));
  EXPECT_FALSE(IsCombiningMark('E'));
}

// ESC followed at once by more: an Alt key is one extended key; an escape
// sequence is read to its end and dropped, whatever follows it stays unread.
TEST(TerminalKeys, AfterEscape) {
  const struct {
    std::string tail;  // the bytes after ESC; the first is given, the rest read
    std::string key;
    std::size_t left;  // bytes not read
  } cases[] = {
      {"x", Ext(45), 0},     {"Q", Ext(16), 0}, {"m", Ext(50), 0}, {"1", Ext(120), 0},
      {"0", Ext(129), 0},    {"%", Ext(0), 0},  {"[M !!z", "", 1}, {"[<0;10;5Mz", "", 1},
      {"[<0;10;5mz", "", 1}, {"[", "", 0},      {"[1;3Az", "", 1}, {"OPz", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    std::size_t at = 1;
    const std::string key = DecodeEscapeTail(static_cast<unsigned char>(c.tail[0]), [&]() -> int {
      return at < c.tail.size() ? static_cast<unsigned char>(c.tail[at++]) : -1;
    });
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(c.tail.size() - std::min(at, c.tail.size()), c.left);
  }
}

}  // namespace
}  // namespace mv

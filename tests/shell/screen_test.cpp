/*
 * Checks the screen model's clipping and colours, then the conversions between CP437 bytes,
 * Unicode and UTF-8. The code page is tested first on a few glyphs, then as a whole table, which
 * is decoded here by hand so that the expected values do not come from the converters under test.
 */
#include "shell/screen.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(ScreenModel, PrintClipsAtColumn80AndNeverWraps) {
  ScreenModel scr;
  scr.SetColour(14, 1);
  scr.Locate(25, 75);
  scr.Print("0123456789");
  // Columns 75 to 80 hold six characters, so 6789 is dropped and row 1 stays blank.
  EXPECT_EQ(scr.Text(25, 75, 6), "012345");
  EXPECT_EQ(scr.At(25, 80).fg, 14);
  EXPECT_EQ(scr.Text(1, 1, 5), "     ");
  // The column rests one past the edge.
  EXPECT_EQ(scr.Col(), 81);
}

TEST(ScreenModel, ClearUsesTheCurrentColours) {
  ScreenModel scr;
  scr.SetColour(1, 7);
  scr.Clear();
  EXPECT_EQ(scr.At(13, 40), (Cell{' ', 1, 7}));
  EXPECT_EQ(scr.Row(), 1);
  EXPECT_EQ(scr.Col(), 1);
}

TEST(Cp437, GlyphsTheProgramDrawsMapBothWays) {
  const struct {
    unsigned char byte;
    char32_t unicode;
  } glyphs[] = {{0xB0, 0x2591}, {0x11, 0x25C4}, {0x10, 0x25BA}, {0xDA, 0x250C}, {0xC4, 0x2500},
                {0xBF, 0x2510}, {0xB3, 0x2502}, {0xC0, 0x2514}, {0xD9, 0x2518}, {0x1B, 0x2190},
                {0x1A, 0x2192}, {0x18, 0x2191}, {0x19, 0x2193}, {0xFF, 0x00A0}, {'A', 'A'}};
  for (const auto& g : glyphs) {
    EXPECT_EQ(Cp437ToUnicode(g.byte), g.unicode) << int(g.byte);
    EXPECT_EQ(UnicodeToCp437(g.unicode), g.byte) << int(g.byte);
  }
  EXPECT_EQ(UnicodeToCp437(0x20AC), -1);  // the euro sign has no CP437 form
  // Starts at 1 because byte 0 shows as a blank, which converts back to 0x20.
  for (int b = 1; b < 256; ++b) {
    if (b != ' ') {
      EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(b)), b) << b;
    }
  }
}

// The whole code page against the glyphs as printed in its table (0x00
// shows as a blank, 0xFF is the no-break space).
TEST(Cp437, WholeTableBothWays) {
  const char* const rows[16] = {
      " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼", "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  " !\"#$%&'()*+,-./", "0123456789:;<=>?",
      "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno",  "pqrstuvwxyz{|}~⌂",
      "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  "áíóúñÑªº¿⌐¬½¼¡«»",  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
      "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  "αßΓπΣσµτΦΘΩδ∞φε∩",  "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"};
  std::u32string table;
  for (const char* row : rows) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(row); *p;) {
      char32_t cp = *p;
      // The lead byte tells how many bytes follow: for E2 96 91 extra is 2, the mask 0x0F leaves
      // 2, and two six-bit shifts give 0x2591.
      int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
      if (extra) cp &= 0x3F >> extra;
      for (++p; extra-- > 0; ++p) cp = (cp << 6) | (*p & 0x3F);
      table += cp;
    }
  }
  ASSERT_EQ(table.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<unsigned char>(b)), table[b]) << b;
    EXPECT_EQ(UnicodeToCp437(table[b]), b == 0 ? ' ' : b) << b;
  }
}

TEST(Cp437, Utf8RoundTripDropsWhatCannotBeShown) {
  EXPECT_EQ(Cp437ToUtf8("\x11"
                        "1\x10"),
            "\u25C41\u25BA");
  // The euro sign vanishes without a substitute, so four characters become three bytes.
  EXPECT_EQ(Utf8ToCp437("\u00E9t\u20AC\u2591"), "\x82t\xB0");
}

}  // namespace
}  // namespace mv

/*
 * Holds the cell writes behind the 80x25 screen and the conversions between its CP437 bytes,
 * Unicode and UTF-8. Print and Clear share the current position and colours, and give the rows
 * they touch fresh stamps, by which ShownScreen::ChangedRuns passes over untouched rows. Reading
 * back goes from single cells to rows to the whole screen, then through the same conversion that
 * other text uses. One table gives the Unicode form of each byte, and the reverse lookup is built
 * from it at compile time, so a change to the table carries over to both directions.
 */
#include "shell/screen.h"

#include <algorithm>

namespace mv {

// Raised before use, so the first stamp given is 1.
std::uint64_t ScreenModel::lastStamp_ = 0;

// Clips at both edges while the position counts the whole text. "HELLO" at column 78 writes "HEL"
// and leaves the column at 81; "ABCD" at column -1 writes "CD" in columns 1 and 2 and leaves it at
// 3.
void ScreenModel::Print(std::string_view text) {
  // Off the screen the column does not advance either.
  if (row_ < 1 || row_ > kRows) return;
  // The part of the text that falls on the row: columns first to last.
  const long start = col_;
  const long end = start + static_cast<long>(text.size());  // the column after the text
  const long first = std::max(start, 1L);
  const long last = std::min(end - 1, static_cast<long>(kCols));
  const std::uint8_t fg = fg_, bg = bg_;
  Cell* cell = cells_[static_cast<std::size_t>(row_ - 1)].data() + (first - 1);
  const char* from = text.data() + (first - start);
  for (long c = first; c <= last; ++c) *cell++ = Cell{static_cast<unsigned char>(*from++), fg, bg};
  // Text that puts nothing on the row keeps its stamp. Writing the same cells again does change
  // it, and ChangedRuns then compares the cells themselves.
  if (first <= last) stamps_[static_cast<std::size_t>(row_ - 1)] = ++lastStamp_;
  // Column 81 means the row is full: a further Print there finds first beyond last and writes
  // nothing.
  col_ = static_cast<int>(std::min(end, static_cast<long>(kCols) + 1));
}

void ScreenModel::Clear() {
  for (auto& line : cells_)
    for (auto& cell : line) cell = Cell{' ', fg_, bg_};
  for (auto& stamp : stamps_) stamp = ++lastStamp_;
  row_ = 1;
  col_ = 1;
}

// Stops at column 80, so a width of 10 from column 78 gives three bytes. Row and column must be at
// least 1 and the row at most 25, as At does not check them.
std::string ScreenModel::Text(int row, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width && c <= kCols; ++c) out += static_cast<char>(At(row, c).ch);
  return out;
}

std::string ScreenModel::Dump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += Text(r) + "\n";
  return out;
}

std::string ScreenModel::DumpUtf8() const {
  return Cp437ToUtf8(Dump());
}

namespace {

// Unicode forms of the 256 CP437 bytes; the control range shows its glyphs.
constexpr char32_t kCp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

// The other way round, one entry per code point up to the highest one the
// code page has: the byte, or 0 for none. Byte 0 is the blank, as is 32, so
// 0 never stands for a byte.
constexpr char32_t HighestMapped() {
  char32_t highest = 0;
  for (char32_t cp : kCp437) highest = std::max(highest, cp);
  return highest;
}
constexpr char32_t kHighestMapped = HighestMapped();
// Code points without a byte stay 0. Among them are the control characters below 32 and 127, since
// the table holds glyphs in their places.
struct ReverseTable {
  unsigned char byte[kHighestMapped + 1] = {};
  constexpr ReverseTable() {
    // The lowest byte wins where two share a code point.
    for (int b = 255; b >= 1; --b)
      if (b != 0x20) byte[kCp437[b]] = static_cast<unsigned char>(b);
    // Gives the blank its byte 32, which the loop above leaves out.
    for (int c = 0x20; c < 0x7F; ++c) byte[c] = static_cast<unsigned char>(c);
  }
};
constexpr ReverseTable kFromUnicode;

// Three bytes are enough because the highest code point in the table is 0x266B. For example,
// 0x2502 becomes E2 94 82.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) {
  return kCp437[byte];
}

int UnicodeToCp437(char32_t cp) {
  // The range test must come first, as it guards the array index.
  if (cp > kHighestMapped || kFromUnicode.byte[cp] == 0) return -1;
  return kFromUnicode.byte[cp];
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    // Byte 10 is taken as a line end, which keeps Dump's rows apart, so its glyph 0x25D9 is not
    // produced here.
    if (b == '\n')
      out += '\n';
    else
      AppendUtf8(out, kCp437[b]);
  }
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  // Each character gives at most one byte, so the result is never longer than the input.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    int extra = 0;
    if (b >= 0x20 && b < 0x7F) {  // plain ASCII, most of every text, goes as it is
      std::size_t j = i + 1;
      while (j < text.size() && text[j] >= 0x20 && text[j] < 0x7F) ++j;
      out.append(text.substr(i, j - i));
      i = j;
      continue;
    }
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      // A byte that cannot start a character is skipped alone, and decoding resumes at the next
      // one.
      ++i;
      continue;
    }
    ++i;
    // Each following byte adds six bits: C3 A9 starts as 3 and becomes 0xE9, which maps to byte
    // 0x82. The size test keeps a sequence cut off by the end of the text from reading past it.
    for (int k = 0; k < extra && i < text.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    // Must come before the lookup, which has no byte for a newline and would drop it.
    if (cp == '\n') {
      out += '\n';
      continue;
    }
    int mapped = UnicodeToCp437(cp);
    if (mapped >= 0) out += static_cast<char>(mapped);
  }
  return out;
}

}  // namespace mv

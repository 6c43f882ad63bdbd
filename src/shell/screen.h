// The 80x25 text screen as the program sees it. Every drawing call writes
// into this model; the terminal backend only renders it and the tests read
// it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mv {

constexpr int kRows = 25;
constexpr int kCols = 80;

// Code-page-437 bytes the screens use by name.
namespace cp437 {
constexpr char kRightMarker = '\x10';  // ►
constexpr char kLeftMarker = '\x11';   // ◄
constexpr char kUpArrow = '\x18';      // ↑
constexpr char kDownArrow = '\x19';    // ↓
constexpr char kRightArrow = '\x1A';   // →
constexpr char kLeftArrow = '\x1B';    // ←
constexpr char kLightShade = '\xB0';   // ░
constexpr char kVertical = '\xB3';     // │
constexpr char kTopRight = '\xBF';     // ┐
constexpr char kBottomLeft = '\xC0';   // └
constexpr char kHorizontal = '\xC4';   // ─
constexpr char kBottomRight = '\xD9';  // ┘
constexpr char kTopLeft = '\xDA';      // ┌
}  // namespace cp437

// Colours are the PC text-mode numbers: 0 black, 1 blue, 4 red, 7 white,
// 14 yellow, 15 bright white. Backgrounds are 0 to 7.
struct Cell {
  unsigned char ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class ScreenModel {
 public:
  ScreenModel() { Clear(); }

  // Rows and columns count from 1, as the screens give them.
  void Locate(int row, int col) {
    row_ = row;
    col_ = col;
  }
  void SetColour(int fg, int bg) {
    fg_ = static_cast<std::uint8_t>(fg & 15);
    bg_ = static_cast<std::uint8_t>(bg & 7);
  }
  // Writes CP437 bytes at the current position and moves right. Nothing is
  // written past column 80: the screen never wraps or scrolls.
  void Print(std::string_view text);
  // Fills every cell with a blank in the current colours; position to 1,1.
  void Clear();
  void ShowCursor(bool on) { cursorVisible_ = on; }

  int Row() const { return row_; }
  int Col() const { return col_; }
  int Fg() const { return fg_; }
  int Bg() const { return bg_; }
  bool CursorVisible() const { return cursorVisible_; }
  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  // Changes with every write to the row: two rows with the same stamp, in
  // this model or a copy of it, hold the same cells.
  std::uint64_t RowStamp(int row) const { return stamps_[static_cast<std::size_t>(row - 1)]; }

  // Reading back, for tests and for the file list: text of a row (CP437
  // bytes), a stretch of it, and the whole screen as 25 lines.
  std::string Text(int row, int col = 1, int width = kCols) const;
  std::string Dump() const;
  // The 25 lines again, in UTF-8, for readable test failures.
  std::string DumpUtf8() const;

 private:
  std::array<std::array<Cell, kCols>, kRows> cells_{};
  std::array<std::uint64_t, kRows> stamps_{};
  static std::uint64_t lastStamp_;  // stamps are never given twice, across models
  int row_ = 1;
  int col_ = 1;
  std::uint8_t fg_ = 7;
  std::uint8_t bg_ = 0;
  bool cursorVisible_ = false;
};

// CP437 <-> Unicode, for the terminal and for readable dumps.
char32_t Cp437ToUnicode(unsigned char byte);
// Returns -1 when the character has no CP437 form.
int UnicodeToCp437(char32_t cp);
std::string Cp437ToUtf8(std::string_view text);
// Turns UTF-8 into CP437; characters with no CP437 form are dropped.
std::string Utf8ToCp437(std::string_view text);

}  // namespace mv

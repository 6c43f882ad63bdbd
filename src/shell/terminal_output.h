// The bytes the terminal backend sends: the changed cells of the screen
// model, cursor moves, colours and the cursor's visibility, all in the
// terminal's own capability strings (terminfo), gathered and written in one
// go. It keeps track of where the terminal's cursor is and which colours and
// attributes it has set, so that each refresh sends only what changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "shell/screen.h"
#include "shell/shown_screen.h"

namespace mv {

class TerminalOutput {
 public:
  // Reads the capabilities of the terminal curses has just set up (after
  // newterm). colours: the terminal can show colours; manyColours: 16
  // foreground colours, no bold needed for the bright ones.
  void Setup(bool colours, bool manyColours);

  // The cells of the model that differ from what the terminal shows, and the
  // cursor: where the model has it when visible, else hidden. Starts with a
  // cleared screen when nothing is known of the terminal. Adds to what is
  // gathered; Send writes it.
  void Paint(const ScreenModel& model, ShownScreen& shown, int termLines, int termCols);
  // Default colours and attributes, a cleared screen, the cursor at home.
  void Clear();
  // ASCII text at row and column (from 0) in the default colours.
  void Text(int row, int col, std::string_view text, int termCols);
  // 0 hidden, 1 normal, 2 very visible.
  void ShowCursor(int visibility);
  // The cursor's shape was set (Ss): its normal form is the block.
  void SetBlockCursor() { blockCursor_ = true; }
  // Writes what has been gathered, in one write.
  void Send();
  // What has been gathered, handed over instead of sent.
  std::string Take() { return std::exchange(out_, std::string()); }
  // What to send on the way out, whatever the program did: default colours
  // and attributes, the cursor shown.
  const std::string& Leave() const { return leave_; }

 private:
  struct Look {
    short fg = -1;  // terminal colour numbers; -1 the terminal's own
    short bg = -1;
    bool bold = false;
    bool reverse = false;
  };
  const Look& LookOf(int fg, int bg);
  void SetLook(int fg, int bg);
  void Normal();
  void MoveTo(int row, int col, const Cell* line);
  void Glyph(const Cell& cell, int row, int termLines, int termCols);
  // The screen's last cell; left is the cell before it.
  void CornerGlyph(const Cell& cell, const Cell& left, int row);
  bool CanErase(const Cell& cell);
  // Two cells look the same on the terminal (blanks show only their background).
  bool LooksSame(const Cell& a, const Cell& b) { return a == b || BlanksLookSame(a, b); }
  bool BlanksLookSame(const Cell& a, const Cell& b);

  // Capability strings, as tputs gives them.
  const std::string& Cup(int row, int col);
  const std::string& Param(std::array<std::string, kCols + 1>& cache, const char* name, int n);
  int ParamCost(std::array<std::string, kCols + 1>& cache, const char* name, int n);

  struct Utf8 {
    char bytes[3];
    unsigned char size;
  };
  std::array<Utf8, 256> glyphs_{};  // each CP437 byte's glyph in UTF-8

  std::string out_;
  std::string leave_;
  std::string sgr0_, op_, bold_, rev_, clear_, el_, cr_, cuf1_, cub1_, cud1_, cuu1_;
  std::string civis_, cnorm_, cvvis_, smam_, rmam_, smir_, rmir_, ich_;
  std::array<std::string, 16> setaf_, setab_;
  std::array<std::array<std::string, kCols>, kRows> cup_;
  std::array<std::string, kCols + 1> hpa_, vpa_, cuf_, cub_, cud_, cuu_;
  bool hasHpa_ = false, hasVpa_ = false, hasCuf_ = false, hasCub_ = false, hasCud_ = false,
       hasCuu_ = false;
  bool autoMargins_ = false, newlineGlitch_ = false, backColourErase_ = false;
  bool colours_ = false, manyColours_ = false, boldWithColour_ = true;
  bool blockCursor_ = false;

  std::array<Look, 16 * 8> looks_{};
  std::array<bool, 16 * 8> lookKnown_{};
  // The terminal's state as the bytes sent so far leave it.
  bool placed_ = false;  // the cursor's position is known
  int row_ = 0, col_ = 0;
  bool attrsKnown_ = false;
  Look attrs_;
  int lookKey_ = -1;  // the PC colours (fg * 8 + bg) the attributes are set for; -1 none
  int cursor_ = -1;   // visibility as last sent; -1 never
};

}  // namespace mv

// Pictures: fixed output patterns of "#" digit positions with one ".",
// "\  \" text fields and "&" variable text fields. Every number on the
// screen and on paper goes through one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace mv {

// One value for a picture: an amount or a text. Every figure shown is held
// as a float first, so a double worked out only for showing is narrowed to
// the float it would be stored as; the picture then rounds that float's own
// binary value, and one quantity shows the same cents wherever it appears.
class PicValue {
 public:
  PicValue(float v) : number_(v) {}
  PicValue(double v) : number_(static_cast<float>(v)) {}
  PicValue(int v) : number_(static_cast<float>(v)) {}
  PicValue(const std::string& s) : text_(s), isText_(true) {}
  PicValue(const char* s) : text_(s), isText_(true) {}

  bool IsText() const { return isText_; }
  float Number() const { return number_; }
  const std::string& Text() const { return text_; }

 private:
  float number_ = 0;
  std::string text_;
  bool isText_ = false;
};

// Formats the values into the picture, fields filled in order. A number too
// wide for its field is written whole after a "%".
std::string FormatPicture(std::string_view picture, std::initializer_list<PicValue> values);

// The latest results of pictures with one number (256 of them, for each
// thread): a screen mostly shows the figures it showed the last time it was
// drawn, so a figure that has not changed is not worked out again.
// FormatPicture uses them; Reset forgets them, for the tests.
class PictureResults {
 public:
  // The kept result for the picture and the number, in the form for too
  // little room (stars) or the whole one; nullptr when there is none.
  static const std::string* Find(std::string_view picture, float number, bool stars);
  static void Keep(std::string_view picture, float number, bool stars, const std::string& out);
  static void Reset();
};

inline constexpr int kScreenCols = 80;

// FormatPicture for text that has room cells on the screen (up to column 80,
// or up to the next value beside it). When the whole output would need more,
// a number too wide for its field keeps to the field's own width: "%" and
// the figure rounded to whole dollars when that fits, else "%" and "*". A
// figure cut short, or cut by the next one, would read as a smaller number.
std::string FormatPictureIn(std::string_view picture, std::initializer_list<PicValue> values,
                            int room);
// The room from column col to column 80.
inline int RoomFrom(int col) {
  return kScreenCols + 1 - col;
}

}  // namespace mv

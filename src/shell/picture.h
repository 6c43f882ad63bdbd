// Pictures: fixed output patterns of "#" digit positions with one ".",
// "\  \" text fields and "&" variable text fields. Every number on the
// screen and on paper goes through one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace mv {

// One value for a picture: an amount (float or double) or a text.
class PicValue {
 public:
  PicValue(float v) : number_(v), single_(true) {}
  PicValue(double v) : number_(v) {}
  PicValue(int v) : number_(v) {}
  PicValue(const std::string& s) : text_(s), isText_(true) {}
  PicValue(const char* s) : text_(s), isText_(true) {}

  bool IsText() const { return isText_; }
  double Number() const { return number_; }
  bool Single() const { return single_; }  // held as a float
  const std::string& Text() const { return text_; }

 private:
  double number_ = 0;
  bool single_ = false;
  std::string text_;
  bool isText_ = false;
};

// Formats the values into the picture, fields filled in order. A number too
// wide for its field is written whole after a "%".
std::string FormatPicture(std::string_view picture, std::initializer_list<PicValue> values);

}  // namespace mv

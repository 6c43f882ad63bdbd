#include "shell/picture.h"

namespace mv {

// Placeholder until the full picture formatter lands.
std::string FormatPicture(std::string_view picture, std::initializer_list<PicValue>) {
  return std::string(picture);
}

}  // namespace mv

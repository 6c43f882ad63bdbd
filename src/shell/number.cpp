#include <cstdlib>
#include <string>

#include "shell/entry.h"

namespace mv {

// Placeholder until the full conversion lands.
double ParseNumber(std::string_view text) {
  return std::atof(std::string(text).c_str());
}

}  // namespace mv

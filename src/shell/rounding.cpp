#include "shell/rounding.h"

namespace mv {

// Placeholders until the real rounding lands.
float RoundDown(float value, float) {
  return value;
}
float RoundDownTolerant(float value, float) {
  return value;
}

}  // namespace mv

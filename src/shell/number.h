// Number conversion and the number text: reading a typed or stored number,
// and the plain form numbers take in net sheet files and on paper where no
// picture applies.
#pragma once

#include <string>
#include <string_view>

namespace mv {

// The number the text starts with (0 if none): sign, digits, ".", digits,
// exponent E or D; blanks, tabs, CR and LF skipped anywhere; &H and &O read
// as hexadecimal and octal whole numbers.
double ParseNumber(std::string_view text);

// The number text: at most 7 significant digits (half up on the eighth),
// trailing zeros dropped, plain form or exponent form. A value that is not
// finite is a failure.
std::string NumberText(float value, int digits = 7);

}  // namespace mv

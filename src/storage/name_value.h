// The pieces of the program's commented "name = value" text files (the
// settings and the comparison companion files).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mv {

// Without blanks, tabs and a CR at either end.
std::string_view TrimBlanks(std::string_view s);
// The shortest text that reads back to the same float.
std::string FloatText(float v);
// The whole value as a finite float (a leading "+" allowed); nothing else
// may follow it.
std::optional<float> ParseFloat(std::string_view v);
// The whole value as an int (a leading "+" allowed).
std::optional<int> ParseWhole(std::string_view v);

}  // namespace mv

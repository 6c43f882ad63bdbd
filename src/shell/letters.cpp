#include "shell/letters.h"

#include <string_view>

namespace mv {
namespace {

// Runs of code points and the plain letter of each, "?" where there is none.
struct Run {
  char32_t first;
  std::string_view letters;
};

// clang-format off
constexpr Run kRuns[] = {
    // Latin-1, from U+00C0
    {0x00C0,
     "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y"},
    // Latin Extended-A, from U+0100
    {0x0100,
     "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
     "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"},
    // Latin Extended-B, from U+0180
    {0x0180,
     "????????????????????????????????Oo?????????????Uu???????????????"
     "????DDdLLlNNnAaIiOoUuUuUuUuUu?AaAa????GgKkOoOo??jDDdGg??NnAa????"
     "AaAaEeEeIiIiOoOoRrRrUuUuSsTt??Hh??????AaEeOoOoOoOoYy????????????"
     "????????????????"},
    // Latin Extended Additional, from U+1E00
    {0x1E00,
     "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
     "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
     "WwWwWwWwWwXxXxYyZzZzZzhtwyas????AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
     "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy??????"},
};
// clang-format on

}  // namespace

char NearestLetter(char32_t cp) {
  if (cp >= 0x0300 && cp <= 0x036F) return '\0';
  for (const Run& run : kRuns)
    if (cp >= run.first && cp - run.first < run.letters.size()) return run.letters[cp - run.first];
  return '?';
}

}  // namespace mv

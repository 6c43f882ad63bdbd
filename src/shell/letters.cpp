#include "shell/letters.h"

#include <algorithm>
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

// The marks whose letters have a single character in Latin-1, where every
// letter of the code page with a mark lies: the plain letters, then what
// each becomes.
struct Composed {
  char32_t mark;
  std::string_view bases;
  std::u32string_view letters;
};
constexpr Composed kComposed[] = {
    {0x0300, "AEIOUaeiou", U"\u00C0\u00C8\u00CC\u00D2\u00D9\u00E0\u00E8\u00EC\u00F2\u00F9"},
    {0x0301, "AEIOUYaeiouy",
     U"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD"},
    {0x0302, "AEIOUaeiou", U"\u00C2\u00CA\u00CE\u00D4\u00DB\u00E2\u00EA\u00EE\u00F4\u00FB"},
    {0x0303, "ANOano", U"\u00C3\u00D1\u00D5\u00E3\u00F1\u00F5"},
    {0x0308, "AEIOUaeiouy", U"\u00C4\u00CB\u00CF\u00D6\u00DC\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF"},
    {0x030A, "Aa", U"\u00C5\u00E5"},
    {0x0327, "Cc", U"\u00C7\u00E7"},
};
static_assert(std::ranges::all_of(kComposed, [](const Composed& c) {
  return c.bases.size() == c.letters.size();
}));

}  // namespace

bool IsCombiningMark(char32_t cp) {
  return cp >= 0x0300 && cp <= 0x036F;
}

char32_t ComposeLetter(char32_t base, char32_t mark) {
  if (base >= 0x80) return 0;
  for (const Composed& c : kComposed) {
    if (c.mark != mark) continue;
    const std::size_t at = c.bases.find(static_cast<char>(base));
    return at == std::string_view::npos ? 0 : c.letters[at];
  }
  return 0;
}

char NearestLetter(char32_t cp) {
  if (IsCombiningMark(cp)) return '\0';
  for (const Run& run : kRuns)
    if (cp >= run.first && cp - run.first < run.letters.size()) return run.letters[cp - run.first];
  return '?';
}

}  // namespace mv

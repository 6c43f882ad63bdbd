// The nearest code-page letter of a Latin letter the code page lacks, so
// that a typed name keeps its letters: Ë becomes E, Í I, Ł L, Ș S.
#pragma once

namespace mv {

// The plain letter of a Latin letter with a mark (kept in its case); "?"
// for any other character; '\0' for a combining mark typed on its own,
// which adds nothing to the letter before it.
char NearestLetter(char32_t cp);

// Whether cp is a combining mark, which belongs to the letter before it.
bool IsCombiningMark(char32_t cp);
// The one letter a letter and a combining mark typed after it make (E and
// U+0301 make É), or 0 when they make none the code page could hold.
char32_t ComposeLetter(char32_t base, char32_t mark);

}  // namespace mv

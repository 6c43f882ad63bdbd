// The csv: destination's table: a report's lines as rows of cells, written
// as comma-separated values (RFC 4180): a cell holding a comma, a quote or
// a line end in quotes, its quotes doubled, CR LF after every row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The rows as CSV text. The cells are in the report's code page and come
// out as UTF-8.
std::string CsvText(const std::vector<std::vector<std::string>>& rows);

// A figure as a table has it: the value rounded as the picture's field
// (from 0) prints it, a dot for the decimals, no blanks or thousands
// separators, and no sign on a zero.
std::string CsvFigure(float value, std::string_view picture = "#.##", int field = 0);

// A printed line's text as a row's label: leader dots, the signs that end
// it ($ % + - = x) and the runs of blanks taken out.
std::string CsvLabel(std::string_view text);

// A picture's words for a label: its text less its number fields and the
// signs that stand alone beside them.
std::string PictureWords(std::string_view picture);

}  // namespace mv

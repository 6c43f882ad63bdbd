#include "reports/csv_table.h"

#include <algorithm>

#include "shell/picture.h"
#include "shell/screen.h"

namespace mv {
namespace {

bool IsFieldChar(char c) {
  return c == '#' || c == '.' || c == ',';
}

// The number fields of a picture, in order: where each starts and ends.
struct Field {
  std::size_t begin, end;
};
std::vector<Field> NumberFields(std::string_view picture) {
  std::vector<Field> fields;
  for (std::size_t i = 0; i < picture.size();) {
    if (!IsFieldChar(picture[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < picture.size() && IsFieldChar(picture[end])) ++end;
    if (picture.substr(i, end - i).find('#') != std::string_view::npos) fields.push_back({i, end});
    i = end;
  }
  return fields;
}

// A sign that stands beside a figure: $, %, +, -, = or x (or a stray dot).
bool IsSign(const std::string& word) {
  return word.find_first_not_of("$%+-=x.") == std::string::npos;
}

// The words of a text, split at blanks, tabs and line ends.
std::vector<std::string> Words(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::vector<std::string> words;
  for (std::size_t at = text.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    const std::size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = text.find_first_not_of(kBlanks, end);
  }
  return words;
}

std::string Quoted(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::string CsvText(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      out += (i == 0 ? "" : ",") + Quoted(Cp437ToUtf8(row[i]));
    out += "\r\n";
  }
  return out;
}

std::string CsvFigure(float value, std::string_view picture, int field) {
  const std::vector<Field> fields = NumberFields(picture);
  int decimals = 0;
  if (field >= 0 && static_cast<std::size_t>(field) < fields.size()) {
    const std::string_view f = picture.substr(fields[static_cast<std::size_t>(field)].begin,
                                              fields[static_cast<std::size_t>(field)].end -
                                                  fields[static_cast<std::size_t>(field)].begin);
    const std::size_t dot = f.find('.');
    if (dot != std::string_view::npos) decimals = static_cast<int>(f.size() - dot - 1);
  }
  // Wide enough for any figure a float holds below 10^15; rounded as the
  // report rounds it.
  const std::string wide =
      std::string(15, '#') + (decimals > 0 ? "." + std::string(decimals, '#') : "");
  std::string out;
  for (char c : FormatPicture(wide, {value}))
    if (c != ' ' && c != '%') out += c;
  if (out.find_first_of("123456789") == std::string::npos && !out.empty() && out[0] == '-')
    out.erase(0, 1);
  return out;
}

std::string PictureWords(std::string_view picture) {
  std::string text;
  std::size_t at = 0;
  for (const Field& f : NumberFields(picture)) {
    text += picture.substr(at, f.begin - at);
    text += ' ';
    at = f.end;
  }
  text += picture.substr(at);
  std::string out = " ";
  for (const std::string& word : Words(text))
    if (!IsSign(word)) out += word + " ";
  return out;
}

std::string CsvLabel(std::string_view text) {
  std::string spaced;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Leader dots: two or more in a row.
    if (text[i] == '.' &&
        ((i + 1 < text.size() && text[i + 1] == '.') || (i > 0 && text[i - 1] == '.'))) {
      spaced += ' ';
      continue;
    }
    spaced += text[i];
  }
  std::vector<std::string> kept = Words(spaced);
  // A per cent sign after a rate is part of the label.
  while (!kept.empty() && IsSign(kept.back()) && kept.back() != "%") kept.pop_back();
  std::string out;
  for (const std::string& word : kept) out += (out.empty() ? "" : " ") + word;
  return out;
}

}  // namespace mv

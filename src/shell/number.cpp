#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "shell/entry.h"

namespace mv {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Walks the text, skipping blanks, tabs, CR and LF wherever they stand.
struct Reader {
  std::string_view text;
  size_t at = 0;
  char Peek() {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at < text.size() ? text[at] : '\0';
  }
  void Skip() { ++at; }
};

double WholeNumber(Reader& in, int base) {
  double n = 0;
  for (;;) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(in.Peek())));
    int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
    if (d >= base) return n;
    n = n * base + d;
    in.Skip();
  }
}

}  // namespace

double ParseNumber(std::string_view text) {
  Reader in{text};
  if (in.Peek() == '&') {
    in.Skip();
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(in.Peek())));
    if (c == 'H' || c == 'O') {
      in.Skip();
      return WholeNumber(in, c == 'H' ? 16 : 8);
    }
    return 0;
  }

  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Skip();
  }
  std::string whole, frac;
  while (std::isdigit(static_cast<unsigned char>(in.Peek()))) {
    whole += in.Peek();
    in.Skip();
  }
  if (in.Peek() == '.') {
    in.Skip();
    while (std::isdigit(static_cast<unsigned char>(in.Peek()))) {
      frac += in.Peek();
      in.Skip();
    }
  }
  if (whole.empty() && frac.empty()) return 0;

  // The exponent is capped far beyond any double so that the count cannot
  // overflow; the conversion below still sees it as out of range.
  long exponent = 0;
  char e = static_cast<char>(std::toupper(static_cast<unsigned char>(in.Peek())));
  if (e == 'E' || e == 'D') {
    in.Skip();
    bool expNegative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
      expNegative = in.Peek() == '-';
      in.Skip();
    }
    while (std::isdigit(static_cast<unsigned char>(in.Peek()))) {
      if (exponent < 1000000) exponent = exponent * 10 + (in.Peek() - '0');
      in.Skip();
    }
    if (expNegative) exponent = -exponent;
  }

  std::string form = (whole.empty() ? "0" : whole) + "." + (frac.empty() ? "0" : frac) + "e" +
                     std::to_string(exponent);
  double value = 0;
  std::from_chars_result r = std::from_chars(form.data(), form.data() + form.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small gives 0: where the first non-zero
    // digit stands decides which.
    size_t lead = whole.find_first_not_of('0');
    long magnitude = lead != std::string::npos ? static_cast<long>(whole.size() - lead)
                                               : -static_cast<long>(frac.find_first_not_of('0'));
    value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  // No negative zero: "-0" is stored as plain 0.
  return negative && value != 0 ? -value : value;
}

}  // namespace mv

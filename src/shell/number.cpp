#include "shell/number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "shell/failure.h"

namespace mv {
namespace {

// The decimal digits of m x 2^shift (shift >= 0) or of m x 5^-shift, when
// they fit 128 bits as they do for every figure a worksheet holds.
bool WholeDigits(std::uint32_t m, int shift, std::string& digits) {
  if (shift > 100 || shift < -40) return false;
  __extension__ typedef unsigned __int128 Wide;
  Wide n = m;
  if (shift >= 0)
    n <<= shift;
  else
    for (int k = 0; k < -shift; ++k) n *= 5;
  constexpr std::uint64_t kTen19 = 10000000000000000000ull;
  char buf[40];
  char* end = buf;
  if (n < kTen19) {
    end = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(n)).ptr;
  } else {
    // Below 2^124, so the high part is below 10^19.
    end = std::to_chars(buf, buf + 20, static_cast<std::uint64_t>(n / kTen19)).ptr;
    char low[20];
    const char* lowEnd =
        std::to_chars(low, low + sizeof low, static_cast<std::uint64_t>(n % kTen19)).ptr;
    const auto lowSize = static_cast<std::size_t>(lowEnd - low);
    std::memset(end, '0', 19 - lowSize);
    std::memcpy(end + 19 - lowSize, low, lowSize);
    end += 19;
  }
  digits.assign(buf, end);
  return true;
}

// The exact decimal digits of a finite, non-zero |value| and the power of
// ten of the last one: |value| = digits x 10^exp10.
void ExactDigits(float value, std::string& digits, int& exp10) {
  int exp2 = 0;
  const float mant = std::frexp(std::fabs(value), &exp2);  // in [0.5, 1)
  // 24 bits of mantissa as a whole number: |value| = m x 2^(exp2 - 24).
  std::uint32_t m = static_cast<std::uint32_t>(std::ldexp(mant, 24));
  int shift = exp2 - 24;
  if (WholeDigits(m, shift, digits)) {
    exp10 = shift < 0 ? shift : 0;
    return;
  }
  // Little-endian decimal digits of m.
  std::vector<int> d;
  for (; m > 0; m /= 10) d.push_back(static_cast<int>(m % 10));
  exp10 = 0;
  // Multiplying by 2 or by 5 (and moving the point one place for each 5)
  // keeps every digit exact.
  const int factor = shift >= 0 ? 2 : 5;
  for (int k = 0; k < std::abs(shift); ++k) {
    int carry = 0;
    for (int& digit : d) {
      const int v = digit * factor + carry;
      digit = v % 10;
      carry = v / 10;
    }
    while (carry > 0) {
      d.push_back(carry % 10);
      carry /= 10;
    }
    if (factor == 5) --exp10;
  }
  digits.clear();
  for (auto it = d.rbegin(); it != d.rend(); ++it) digits += static_cast<char>('0' + *it);
}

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

std::string NumberText(float value, int digits) {
  if (!std::isfinite(value)) throw RunTimeFailure("Overflow");
  if (value == 0) return "0";
  std::string d;
  int e = 0;
  ExactDigits(value, d, e);
  const std::size_t keep = static_cast<std::size_t>(digits);
  if (d.size() > keep) {
    const bool up = d[keep] >= '5';
    e += static_cast<int>(d.size() - keep);
    d.resize(keep);
    if (up) {
      int i = digits - 1;
      for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
      if (i >= 0) {
        ++d[i];
      } else {
        d.insert(d.begin(), '1');
        d.pop_back();
        ++e;
      }
    }
  }
  while (d.size() > 1 && d.back() == '0') {
    d.pop_back();
    ++e;
  }
  const int n = static_cast<int>(d.size());
  std::string out = value < 0 ? "-" : "";
  if (e >= -7 && n + e <= 7) {
    if (n + e > 0) {
      if (e >= 0) {
        out += d + std::string(e, '0');
      } else {
        out += d.substr(0, n + e) + "." + d.substr(n + e);
      }
    } else {
      out += "." + std::string(-(n + e), '0') + d;
    }
    return out;
  }
  out += d[0];
  if (n > 1) out += "." + d.substr(1);
  const int x = e + n - 1;
  std::string xs = std::to_string(std::abs(x));
  if (xs.size() < 2) xs.insert(0, "0");
  out += std::string("E") + (x < 0 ? "-" : "+") + xs;
  return out;
}

}  // namespace mv

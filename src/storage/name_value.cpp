/*
 * Trims text and converts numbers to and from text with to_chars and from_chars, which ignore the
 * locale, so the decimal mark stays a point on any system.
 */
#include "storage/name_value.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace mv {

std::string_view TrimBlanks(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string FloatText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::optional<float> ParseFloat(std::string_view v) {
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  float out = 0;
  const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // from_chars also takes "inf" and "nan", hence the finite check; a ptr short of the end means
  // trailing text, so "1.5x" gives nothing.
  if (v.empty() || ec != std::errc() || ptr != v.data() + v.size() || !std::isfinite(out))
    return std::nullopt;
  return out;
}

std::optional<int> ParseWhole(std::string_view v) {
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  int out = 0;
  const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (v.empty() || ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
  return out;
}

}  // namespace mv

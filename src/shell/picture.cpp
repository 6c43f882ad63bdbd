#include "shell/picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "shell/failure.h"

namespace mv {
namespace {

// One field found in the picture.
struct Field {
  enum Kind { Number, Text, Whole } kind;
  size_t length;  // characters of the picture it covers
  int intPlaces;  // number field: "#" left of the point
  int decimals;   // number field: "#" right of the point
  bool hasPoint;  // number field: holds a "."
};

// The field starting at picture[i], if one does.
bool FieldAt(std::string_view p, size_t i, Field& f) {
  if (p[i] == '&') {
    f = {Field::Whole, 1, 0, 0, false};
    return true;
  }
  if (p[i] == '\\') {
    size_t j = i + 1;
    while (j < p.size() && p[j] == ' ') ++j;
    if (j < p.size() && p[j] == '\\') {
      f = {Field::Text, j - i + 1, 0, 0, false};
      return true;
    }
    return false;
  }
  bool startsWithPoint = p[i] == '.' && i + 1 < p.size() && p[i + 1] == '#';
  if (p[i] != '#' && !startsWithPoint) return false;
  f = {Field::Number, 0, 0, 0, false};
  size_t j = i;
  for (; j < p.size(); ++j) {
    if (p[j] == '#') {
      (f.hasPoint ? f.decimals : f.intPlaces)++;
    } else if (p[j] == '.' && !f.hasPoint) {
      f.hasPoint = true;
    } else {
      break;
    }
  }
  f.length = j - i;
  return true;
}

// round(|value| * 10^decimals) as decimal digits, from the float's exact
// binary value (every float has a finite decimal expansion, at most 149
// places after the point). An exact half goes away from zero. Worked out in
// whole numbers where they are wide enough, as they are for every figure a
// screen shows; through the full decimal expansion otherwise.
std::string ScaledDigitsExpanded(float value, int decimals) {
  char buf[256];
  const double a = std::fabs(static_cast<double>(value));
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 160);
  std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  const size_t point = s.find('.');
  std::string n(s.substr(0, point));
  const size_t places = static_cast<size_t>(decimals);
  n += s.substr(point + 1, places);
  n.resize(point + places, '0');  // a picture with more places than that
  const size_t next = point + 1 + places;
  if (next < s.size() && s[next] >= '5') {
    size_t k = n.size();
    while (k > 0 && n[k - 1] == '9') n[--k] = '0';
    if (k == 0)
      n.insert(n.begin(), '1');
    else
      ++n[k - 1];
  }
  return n;
}

std::string ScaledDigits(float value, int decimals) {
  // |value| = mantissa * 2^exponent exactly, the mantissa below 2^24.
  int exponent = 0;
  const float fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
  exponent -= 24;
  if (mantissa == 0) return "0";
  if (decimals < 0 || decimals > 19 || exponent > 30) return ScaledDigitsExpanded(value, decimals);
  std::uint64_t power = 1;
  for (int d = 0; d < decimals; ++d) power *= 10;
  __extension__ typedef unsigned __int128 Wide;
  Wide scaled = static_cast<Wide>(mantissa) * power;  // below 2^88
  if (exponent >= 0) {
    scaled <<= exponent;  // below 2^118
  } else {
    const int shift = -exponent;
    if (shift >= 100) return "0";  // below a half
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    const Wide rest = scaled & ((half << 1) - 1);
    scaled >>= shift;
    if (rest >= half) ++scaled;
  }
  if (scaled > std::numeric_limits<std::uint64_t>::max())
    return ScaledDigitsExpanded(value, decimals);
  char buf[24];
  const std::to_chars_result r =
      std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(scaled));
  return std::string(buf, r.ptr);
}

std::string FormatNumber(const Field& f, const PicValue& v, bool stars) {
  if (v.IsText()) throw RunTimeFailure("Type mismatch");
  if (!std::isfinite(v.Number())) throw RunTimeFailure("Overflow");
  std::string n = ScaledDigits(v.Number(), f.decimals);
  if (n.size() < static_cast<size_t>(f.decimals))
    n.insert(0, static_cast<size_t>(f.decimals) - n.size(), '0');
  std::string whole = n.substr(0, n.size() - static_cast<size_t>(f.decimals));
  std::string frac = n.substr(whole.size());
  whole.erase(0, whole.find_first_not_of('0') == std::string::npos ? whole.size()
                                                                   : whole.find_first_not_of('0'));
  bool zero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;
  bool negative = std::signbit(v.Number()) && !zero;
  std::string tail = f.hasPoint ? "." + frac : "";

  std::string sign = negative ? "-" : "";
  std::string head;
  if (!whole.empty()) {
    head = sign + whole;
  } else if (f.intPlaces == 0) {
    head = sign;
  } else {
    head = sign + "0";
    // Room for the sign but not for the leading 0: the 0 goes.
    if (static_cast<int>(head.size()) > f.intPlaces) head = sign;
  }
  if (static_cast<int>(head.size()) > f.intPlaces) {
    if (stars) {
      // Short of room, the figure keeps its whole dollars when they fit the
      // field, and shows only stars when even they do not.
      std::string dollars = ScaledDigits(v.Number(), 0);
      dollars =
          "%" + sign + dollars.substr(std::min(dollars.find_first_not_of('0'), dollars.size() - 1));
      if (dollars.size() <= f.length) return dollars + std::string(f.length - dollars.size(), ' ');
      return "%" + std::string(f.length - 1, '*');
    }
    return "%" + sign + (whole.empty() ? "0" : whole) + tail;
  }
  return std::string(static_cast<size_t>(f.intPlaces) - head.size(), ' ') + head + tail;
}

std::string FormatText(const Field& f, const PicValue& v) {
  if (!v.IsText()) throw RunTimeFailure("Type mismatch");
  if (f.kind == Field::Whole) return v.Text();
  std::string t = v.Text().substr(0, f.length);
  t.resize(f.length, ' ');
  return t;
}

std::string Format(std::string_view picture, std::initializer_list<PicValue> values, bool stars) {
  std::string out;
  const PicValue* next = values.begin();
  bool anyField = false;
  size_t i = 0;
  for (;;) {
    if (i == picture.size()) {
      // Values left over start the picture again, as long as it has a field
      // to take them.
      if (next == values.end() || !anyField) break;
      i = 0;
    }
    Field f;
    if (!FieldAt(picture, i, f)) {
      out += picture[i++];
      continue;
    }
    anyField = true;
    if (next == values.end()) break;
    out += f.kind == Field::Number ? FormatNumber(f, *next, stars) : FormatText(f, *next);
    ++next;
    i += f.length;
  }
  return out;
}

struct Remembered {
  std::string picture;
  std::uint32_t bits = 0;
  bool stars = false;
  bool known = false;
  std::string out;
};

// Made at a thread's first figure, so that a start that shows none keeps
// the room (a thread's own data is cleared whole when the thread starts).
std::array<Remembered, 256>& Remembering() {
  static thread_local std::unique_ptr<std::array<Remembered, 256>> kept;
  if (!kept) kept = std::make_unique<std::array<Remembered, 256>>();
  return *kept;
}

Remembered& SlotFor(std::string_view picture, std::uint32_t bits, bool stars) {
  std::uint32_t h = bits * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(picture.size()) * 0x85EBCA6Bu;
  h ^= static_cast<unsigned char>(picture[picture.size() / 2]) * 0xC2B2AE35u;
  return Remembering()[((h >> 24) ^ (h & 0xFF) ^ (stars ? 0x80 : 0)) & 0xFF];
}

std::string FormatOne(std::string_view picture, const PicValue& value, bool stars) {
  if (value.IsText() || picture.empty()) return Format(picture, {value}, stars);
  if (const std::string* kept = PictureResults::Find(picture, value.Number(), stars)) return *kept;
  std::string out = Format(picture, {value}, stars);
  PictureResults::Keep(picture, value.Number(), stars, out);
  return out;
}

}  // namespace

const std::string* PictureResults::Find(std::string_view picture, float number, bool stars) {
  const auto bits = std::bit_cast<std::uint32_t>(number);
  const Remembered& r = SlotFor(picture, bits, stars);
  return r.known && r.bits == bits && r.stars == stars && r.picture == picture ? &r.out : nullptr;
}

void PictureResults::Keep(std::string_view picture, float number, bool stars,
                          const std::string& out) {
  const auto bits = std::bit_cast<std::uint32_t>(number);
  Remembered& r = SlotFor(picture, bits, stars);
  r.picture.assign(picture);
  r.bits = bits;
  r.stars = stars;
  r.out = out;
  r.known = true;
}

void PictureResults::Reset() {
  Remembering().fill({});
}

namespace {

std::string FormatAny(std::string_view picture, std::initializer_list<PicValue> values,
                      bool stars) {
  return values.size() == 1 ? FormatOne(picture, *values.begin(), stars)
                            : Format(picture, values, stars);
}

}  // namespace

std::string FormatPicture(std::string_view picture, std::initializer_list<PicValue> values) {
  return FormatAny(picture, values, false);
}

std::string FormatPictureIn(std::string_view picture, std::initializer_list<PicValue> values,
                            int room) {
  std::string out = FormatAny(picture, values, false);
  if (static_cast<int>(out.size()) <= room) return out;
  return FormatAny(picture, values, true);
}

}  // namespace mv

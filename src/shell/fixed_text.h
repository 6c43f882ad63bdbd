// A short text kept in place. A constant table built at compile time holds
// its texts in itself, with no address in it for the loader to relocate at
// every start; it reads as a std::string_view.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace mv {

template <std::size_t N>
class FixedText {
 public:
  constexpr FixedText() = default;
  // Written as the text it holds (a table's ".hint = kHint"). Evaluated where
  // the table is compiled, a text longer than N stops the build.
  constexpr FixedText(std::string_view text)
      : size_(text.size()) {  // NOLINT(google-explicit-constructor)
    if (text.size() > N) throw "a text longer than its FixedText";
    for (std::size_t i = 0; i < text.size(); ++i) chars_[i] = text[i];
  }
  constexpr FixedText(const char* text)  // NOLINT(google-explicit-constructor)
      : FixedText(std::string_view(text)) {}

  constexpr operator std::string_view() const {  // NOLINT(google-explicit-constructor)
    return {chars_.data(), size_};
  }
  constexpr bool empty() const { return size_ == 0; }
  constexpr std::size_t size() const { return size_; }

 private:
  std::array<char, N> chars_{};
  std::size_t size_ = 0;
};

}  // namespace mv

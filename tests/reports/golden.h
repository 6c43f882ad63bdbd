// Byte-for-byte comparison with a kept file under tests/reports/golden/.
// MORVALDEEN_UPDATE_GOLDEN=1 writes the files afresh instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mv::test {

// Reads a kept file whole and turns a mismatch into a gtest failure that points at the first
// differing byte. MatchesGolden gets its path from GoldenPath and calls FirstDifference only once
// the strings are known to differ. The path is built from __FILE__, so it follows the source path
// given to the compiler.
inline std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

// The first line and column (from 1) where two byte streams differ; lines
// end at LF.
inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  const std::size_t lineStart = expected.rfind('\n', i == 0 ? 0 : i - 1);
  const std::size_t start = i == 0 || lineStart == std::string::npos ? 0 : lineStart + 1;
  const long line =
      1 + std::count(expected.begin(), expected.begin() + static_cast<long>(start), '\n');
  // Both strings agree up to i and start is never past it, so one start serves both.
  const auto show = [](const std::string& s, std::size_t from) {
    std::string out;
    for (std::size_t k = from; k < s.size() && s[k] != '\n' && out.size() < 120; ++k) {
      // Where char is signed, bytes from 0x80 up would otherwise be negative and show as control
      // codes.
      const unsigned char c = static_cast<unsigned char>(s[k]);
      if (c < 32 || c == 127) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "<%02X>", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out;
  };
  std::ostringstream msg;
  msg << "first difference at line " << line << ", column " << (i - start + 1) << " (byte " << i
      << "; expected " << expected.size() << " bytes, got " << actual.size() << ")\n"
      << "  expected: " << show(expected, start) << "\n"
      << "  actual:   " << show(actual, start);
  return msg.str();
}

inline ::testing::AssertionResult MatchesGolden(const std::string& name,
                                                const std::string& actual) {
  const std::filesystem::path path = GoldenPath(name);
  // Only presence is tested, so even an empty value or 0 skips the comparison.
  if (std::getenv("MORVALDEEN_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden file " << path;
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string expected = buf.str();
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << path.filename() << ": " << FirstDifference(expected, actual);
}

}  // namespace mv::test

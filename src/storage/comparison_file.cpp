/*
 * Turns the versions into text and back, and keeps that text in a file beside the net sheet.
 * Writer and reader walk the same two tables, so an entry added there is written and counted at
 * once, and files made before it stop being whole. Saving and opening both derive the name with
 * CompanionName, then ask FindEntry for its spelling on the disk. The reader reports damage by
 * throwing, which opening turns into a note.
 */
#include "storage/comparison_file.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "shell/failure.h"
#include "storage/name_value.h"

namespace mv {

namespace {

constexpr std::string_view kComments =
    "# morvaldeen comparison: versions 2 to 4 of the sale in the net sheet file\n"
    "# of the same name, each the worksheet with these entries changed. One\n"
    "# \"name = value\" a line; lines starting with # are comments. A version not\n"
    "# listed is empty.\n";

constexpr std::string_view kPrefix = "version_";

// Index 0 is version 2: EntryName(0, "sale_price") gives "version_2_sale_price".
std::string EntryName(int version, const char* entry) {
  return std::string(kPrefix) + std::to_string(version + 2) + "_" + entry;
}

constexpr int kEntries = static_cast<int>(kVersionAmounts.size() + kVersionCodes.size());

}  // namespace

std::string WriteComparisonText(const Comparison& c) {
  std::string out(kComments);
  for (int i = 0; i < kVersionCount; ++i) {
    const Version& v = c.versions[static_cast<std::size_t>(i)];
    if (!v.used) continue;
    out += "\n";
    for (const VersionAmount& a : kVersionAmounts)
      out += EntryName(i, a.name) + " = " + FloatText(v.*a.version) + "\n";
    for (const VersionCode& k : kVersionCodes)
      out += EntryName(i, k.name) + " = \"" + v.*k.version + "\"\n";
  }
  return out;
}

Comparison ReadComparisonText(std::string_view text) {
  Comparison c;
  std::array<int, kVersionCount> seen{};
  int number = 0;
  // Holds number by reference, so the message names the line being read at the throw; blank and
  // comment lines count too.
  auto damaged = [&number](const std::string& what) {
    return RunTimeFailure("line " + std::to_string(number) + ": " + what);
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) throw damaged("not a \"name = value\" line");
    const std::string_view name = TrimBlanks(line.substr(0, eq));
    const std::string_view value = TrimBlanks(line.substr(eq + 1));
    // The length test guards the reads after it: the prefix has 8 characters, so positions 8 and 9
    // need a name of at least 10. In "version_3_loan_type" the '3' gives index 1 and the entry
    // starts at position 10.
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() < kPrefix.size() + 2 ||
        name[kPrefix.size()] < '2' || name[kPrefix.size()] > '4' || name[kPrefix.size() + 1] != '_')
      throw damaged("no such entry");
    const int index = name[kPrefix.size()] - '2';
    const std::string_view entry = name.substr(kPrefix.size() + 2);
    Version& v = c.versions[static_cast<std::size_t>(index)];
    bool found = false;
    for (const VersionAmount& a : kVersionAmounts) {
      if (entry != a.name) continue;
      const auto n = ParseFloat(value);
      if (!n) throw damaged("not a number");
      v.*a.version = *n;
      found = true;
    }
    for (const VersionCode& k : kVersionCodes) {
      if (entry != k.name) continue;
      // Without the length test a lone quote would pass as both the opening and the closing one.
      if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        throw damaged("not a text in double quotes");
      v.*k.version = std::string(value.substr(1, value.size() - 2));
      found = true;
    }
    if (!found) throw damaged("no such entry");
    v.used = true;
    ++seen[static_cast<std::size_t>(index)];
  }
  for (int i = 0; i < kVersionCount; ++i) {
    const int n = seen[static_cast<std::size_t>(i)];
    // No lines leave a version unused; otherwise 9 + 2 = 11 are needed, so a file cut off after 5
    // lines of version 3 fails.
    if (n != 0 && n != kEntries)
      throw RunTimeFailure("version " + std::to_string(i + 2) + " is not whole");
  }
  return c;
}

// "smith.NET" gives "smith.cmp", but "smith.v2" keeps its ending and gives "smith.v2.cmp".
std::string CompanionName(const std::string& netName) {
  const std::size_t dot = netName.rfind('.');
  const bool net = dot != std::string::npos && SameIgnoringCase(netName.substr(dot), ".net");
  return (net ? netName.substr(0, dot) : netName) + ".cmp";
}

void SaveComparisonBeside(Disk& disk, const std::string& netName, const Comparison& c) {
  const std::string name = CompanionName(netName);
  const std::optional<std::string> there = FindEntry(disk, name);
  if (c.Empty()) {
    if (!there) return;
    // A companion file that cannot be read stays: its versions were never
    // shown (the open said it is damaged), so nothing has let them go.
    try {
      ReadComparisonText(ReadWholeFile(disk, *there));
    } catch (const Failure&) {
      return;
    }
  }
  // An existing file is replaced under its own spelling, so no second one differing only in case
  // appears. An empty comparison writes just the comment lines, which read back as no versions.
  SaveWholeFile(disk, there ? *there : name, WriteComparisonText(c));
}

Comparison OpenComparisonBeside(Disk& disk, const std::string& netName, std::string& note) {
  const std::string name = CompanionName(netName);
  const std::optional<std::string> there = FindEntry(disk, name);
  if (!there) return {};
  try {
    return ReadComparisonText(ReadWholeFile(disk, *there));
  } catch (const Failure& e) {
    note = NameForScreen(*there) + " is damaged (" + e.what() + ")";
  }
  return {};
}

}  // namespace mv

/*
 * Turns settings into commented "name = value" text and back, working on strings alone. One table
 * ties each name to its Settings member, and the writer, the reader and the comparison all walk
 * it; the printer and the letterhead lines are handled beside it. A change made in the menu goes
 * through SettingsChanges, whose result UpdateSettingsText lays over the text on disk, so that
 * hand-made edits survive.
 */
#include "storage/settings_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "storage/name_value.h"

namespace mv {

namespace {

// Just one of number and whole is set. The code tests number and otherwise goes through whole
// unchecked, and a row with unlessStart must have whole, since the writer compares through it
// directly.
struct Line {
  const char* name;
  const char* comment;  // written above the line; nullptr for none
  float Settings::*number;
  int Settings::*whole;
  // Written only when it differs from the start value.
  bool unlessStart = false;
};

// The title rates and the binder fee the rate table works with: none below
// 0, and none so large that its premiums leave the range of an amount.
constexpr float kMostRate = 10000000.0f;

// Rows stand in the order the file is written. The writer puts "# " before the first line of a
// comment only, so each further line must bring its own after the \n, or it would be read back as
// a setting.
constexpr Line kLines[] = {
    {"title_buyer_rate_1",
     "Title insurance rates per $1000 (set-up item 1): the BUYER and OWNER\n"
     "# columns of the four bands, and the commitment / binder fee.",
     &Settings::TitleBuyerRate1, nullptr},
    {"title_buyer_rate_2", nullptr, &Settings::TitleBuyerRate2, nullptr},
    {"title_buyer_rate_3", nullptr, &Settings::TitleBuyerRate3, nullptr},
    {"title_buyer_rate_4", nullptr, &Settings::TitleBuyerRate4, nullptr},
    {"title_owner_rate_1", nullptr, &Settings::TitleOwnerRate1, nullptr},
    {"title_owner_rate_2", nullptr, &Settings::TitleOwnerRate2, nullptr},
    {"title_owner_rate_3", nullptr, &Settings::TitleOwnerRate3, nullptr},
    {"title_owner_rate_4", nullptr, &Settings::TitleOwnerRate4, nullptr},
    {"title_binder_fee", nullptr, &Settings::TitleBinderFee, nullptr},
    {"printer_type",
     "Printer type (set-up item 4): 0 EPSON LQ-2500, 1 IBM PROPRINTER,\n"
     "# 2 LASERJET; any other number sends no printer codes.",
     nullptr, &Settings::PrinterType},
    {"monochrome", "Display (set-up item 3): 0 colour, 1 monochrome.", nullptr,
     &Settings::MonochromeSetting},
    {"lock_hours",
     "A lock file (.NAME.net.lock) that another host made more than this\n"
     "# many hours ago is taken for one a stopped program left.",
     nullptr, &Settings::LockHours, true},
};

constexpr std::string_view kPrinterName = "printer";

// The letterhead's lines, Settings::OfficeLines in order: written only when
// set, so that a file without a letterhead stays as it was.
constexpr const char* kOfficeNames[] = {"office_name", "office_line_2", "office_line_3",
                                        "office_line_4"};

// Also the measure of change: two values that give the same text count as equal, as the file could
// not tell them apart.
std::string ValueText(const Line& line, const Settings& s) {
  return line.number ? FloatText(s.*line.number) : std::to_string(s.*line.whole);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The name of a "name = value" line, empty for a comment or blank line.
std::string_view NameOf(std::string_view raw) {
  const std::string_view line = TrimBlanks(raw);
  if (line.empty() || line[0] == '#') return {};
  const std::size_t eq = line.find('=');
  // A line without "=" gets an empty name too, so a damaged line matches no setting and is kept as
  // it stands.
  return eq == std::string_view::npos ? std::string_view{} : TrimBlanks(line.substr(0, eq));
}

}  // namespace

// Only the table's settings are compared; the printer and the letterhead give no change here.
std::vector<SettingsChange> SettingsChanges(const Settings& before, const Settings& after) {
  std::vector<SettingsChange> changes;
  for (const Line& line : kLines)
    if (ValueText(line, before) != ValueText(line, after))
      changes.push_back({line.name, ValueText(line, after)});
  return changes;
}

std::string UpdateSettingsText(std::string_view text, const std::vector<SettingsChange>& changes) {
  // Must live as long as text, which becomes a view into it on the next line.
  const std::string whole = text.empty() ? WriteSettingsText(Settings{}, std::nullopt) : "";
  if (text.empty()) text = whole;
  std::string out;
  // The mark is set aside so that the first line's name can match, then put back at the front of
  // the result.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    out = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  // The lines, each with its own end ("" for a last line without one).
  std::vector<std::string> lines;
  // "a = 1\nb = 2" gives "a = 1\n" and "b = 2". No piece is ever empty, which the calls of back()
  // below rely on.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(at, next - at));
    at = next;
  }
  for (const SettingsChange& change : changes) {
    // The reader lets a later line override an earlier one, so changing an earlier duplicate would
    // have no effect. The value lines.size() means no line has the name.
    std::size_t last = lines.size();  // the line that counts is the last of its name
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (NameOf(lines[i]) == change.name) last = i;
    const std::string line = change.name + " = " + change.value;
    if (last == lines.size()) {
      // Without this, the added line would run on from an unfinished last line.
      if (!lines.empty() && lines.back().back() != '\n') lines.back() += '\n';
      lines.push_back(line + "\n");
    } else {
      const std::string& old = lines[last];
      // The replaced line keeps its own ending: \r\n, \n or none.
      const bool crlf = old.size() >= 2 && old.compare(old.size() - 2, 2, "\r\n") == 0;
      lines[last] = line + (crlf ? "\r\n" : old.back() == '\n' ? "\n" : "");
    }
  }
  for (const std::string& line : lines) out += line;
  return out;
}

std::string WriteSettingsText(const Settings& s, const std::optional<std::string>& printer) {
  std::string out =
      "# morvaldeen settings, written by its set-up menu. One \"name = value\" a\n"
      "# line; lines starting with # are comments. A setting left out keeps its\n"
      "# start value.\n";
  for (const Line& line : kLines) {
    // The comment above the setting is left out along with it.
    if (line.unlessStart && s.*line.whole == Settings{}.*line.whole) continue;
    if (line.comment) out += std::string("\n# ") + line.comment + "\n";
    out += std::string(line.name) + " = " + ValueText(line, s) + "\n";
  }
  bool office = false;
  for (std::size_t i = 0; i < s.OfficeLines.size(); ++i) {
    if (s.OfficeLines[i].empty()) continue;
    if (!office)
      out +=
          "\n# The office's letterhead, printed at the top of every report: up to\n"
          "# four lines, office_name and office_line_2 to office_line_4.\n";
    office = true;
    out += std::string(kOfficeNames[i]) + " = " + s.OfficeLines[i] + "\n";
  }
  out +=
      "\n# Where printed reports go, unless --printer or MORVALDEEN_PRINTER says:\n"
      "# a device (/dev/usb/lp0), a file, |COMMAND, pdf:FILE or text:FILE.\n";
  // With no printer the line is a commented sample, which the reader skips and UpdateSettingsText
  // does not take for the printer's line.
  out += printer ? std::string(kPrinterName) + " = " + *printer + "\n"
                 : "# " + std::string(kPrinterName) + " = pdf:estimate-%s-%d.pdf\n";
  return out;
}

std::vector<std::string> ReadSettingsText(std::string_view text, Settings& s,
                                          std::optional<std::string>& printer) {
  // In line order, because the caller shows the first report and only counts the others.
  std::vector<std::string> reports;
  int number = 0;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Blank and comment lines count too, so the number matches what a text editor shows.
    ++number;
    const std::string_view line = TrimBlanks(raw);
    if (line.empty() || line[0] == '#') continue;
    auto report = [&](const char* what) {
      reports.push_back("settings line " + std::to_string(number) + ": " + what);
    };
    // Only the first "=" divides the line, so a printer command may hold more of them.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      report("not a \"name = value\" line; it is left out");
      continue;
    }
    const std::string_view name = TrimBlanks(line.substr(0, eq));
    const std::string_view value = TrimBlanks(line.substr(eq + 1));
    // An empty value is no error: it clears a destination set before.
    if (name == kPrinterName) {
      if (value.empty())
        printer.reset();
      else
        printer = std::string(value);
      continue;
    }
    bool isOffice = false;
    for (std::size_t i = 0; i < s.OfficeLines.size(); ++i) {
      // Letterhead text is taken as it is, and an empty value blanks the line without a report.
      if (name != kOfficeNames[i]) continue;
      s.OfficeLines[i] = std::string(value);
      isOffice = true;
    }
    if (isOffice) continue;
    const Line* found = nullptr;
    for (const Line& l : kLines)
      if (name == l.name) found = &l;
    if (!found) {
      report("no such setting; the line is left out");
      continue;
    }
    // A refused value leaves s untouched, so what stays is the value the caller passed in or one
    // from an earlier line of the same name.
    if (found->number) {
      const auto v = ParseFloat(value);
      if (!v)
        report("not a number; the start value is used");
      else if (*v < 0 || *v > kMostRate)
        report("not a rate the set-up menu takes (0 to 10000000); the start value is used");
      else
        s.*found->number = *v;
    } else if (const auto v = ParseWhole(value)) {
      // A lock younger than an hour is never another host's leftover.
      if (found->whole == &Settings::LockHours && *v < 1)
        report("not a number of hours (1 or more); the start value is used");
      else
        s.*found->whole = *v;
    } else {
      report("not a whole number; the start value is used");
    }
  }
  return reports;
}

}  // namespace mv

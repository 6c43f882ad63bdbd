// Printing and showing a saved worksheet without a terminal, compared with
// the same worksheet opened with F then O and printed or shown in the program.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_menu.h"
#include "files/files_session.h"
#include "support/memory_port.h"
#include "support/sample_sales.h"

namespace mv::test {
namespace {

// The program from its start, keys typed after the saved sale.net is opened
// from the worksheet (or, with setUp, after keys of the set-up menu first).
struct Interactive : FilesSession {
  // The key string goes to the base before the sale exists on disk, which works because no key is
  // read until Run. A set-up script has to end back at the main menu, as 242 ENTER q does, since
  // the 1 that follows picks the worksheet there.
  Interactive(const Worksheet& sale, const std::string& keys, const std::string& setUp = "")
      : FilesSession(setUp + "1F\rO\rsale\r" + keys) {
    Keep("sale.net", sale);
    // PrintSavedWorksheet is handed no date, so the session takes the local date in place of its
    // own for the two outputs to agree.
    con.date = LocalDate();
    app.printer = &port;
    Run(StartUp);
  }
  MemoryPort port;
};

struct Printed {
  int status;
  std::string bytes, err;
};

// A fresh port and error text for each call, so the result holds nothing from an earlier printout.
Printed PrintFile(char report, const std::string& file, const Settings& settings = {}) {
  MemoryPort port;
  std::string err;
  const int status = PrintSavedWorksheet(report, file, port, settings, err);
  return {status, port.bytes, err};
}

TEST(SavedWorksheet, PrintsTheBytesOfThePrintChoice) {
  // StartUp puts the printer type back to its default, so the interactive run has to choose the
  // LaserJet with set-up keys, while the direct call takes the same choice from this Settings
  // value.
  Settings laserJet;
  laserJet.PrinterType = 2;
  const struct {
    const char* name;
    Worksheet sale;
    char report;
    std::string keys, setUp;
    Settings settings;
  } cases[] = {
      {"seller, conventional", ConventionalSale(), 'S', "P\rS\r", "", {}},
      {"buyer, filled", FilledWorksheet(), 'B', "P\rB\r", "", {}},
      {"buyer, FHA", FilledFhaWorksheet(), 'B', "P\rB\r", "", {}},
      {"FHA worksheet", FilledFhaWorksheet(), 'W', "P\rW\r", "", {}},
      {"schedule", FilledWorksheet(), 'A', "A\rAP", "", {}},
      {"buyer on a LaserJet", FilledWorksheet(), 'B', "P\rB\r", "242\rq", laserJet},
  };
  for (const auto& c : cases) {
    const Interactive program(c.sale, c.keys, c.setUp);
    // Two empty printouts would compare equal, so the program must have printed something. No key
    // left over shows that the script was read to its end.
    ASSERT_FALSE(program.port.bytes.empty()) << c.name;
    EXPECT_EQ(program.con.KeysLeft(), 0u) << c.name;
    const Printed printed = PrintFile(c.report, program.dir / "sale.net", c.settings);
    EXPECT_EQ(printed.status, 0) << c.name << printed.err;
    EXPECT_EQ(printed.err, "") << c.name;
    EXPECT_EQ(printed.bytes, program.port.bytes) << c.name;
  }
}

TEST(SavedWorksheet, FailuresSayWhatAndPrintNothing) {
  TempDir dir;
  dir.Write("sale.net", WriteNetSheet(FilledWorksheet()));
  const std::string whole = WriteNetSheet(FilledWorksheet());
  dir.Write("short.net", whole.substr(0, whole.size() / 2));
  // Puts quoted text where the first 125000 stands. If the sample sale no longer held that number,
  // find would give npos and replace would throw, so the case cannot quietly run on a good file.
  dir.Write("text.net", std::string(whole).replace(whole.find("125000"), 6, "\"12\""));
  dir.Write("BAD.net", std::string(whole).replace(whole.find("125000"), 6, "\"12\""));
  Worksheet noTerm = FilledWorksheet();
  // This file opens without trouble. The failure comes later, when a term of 0 years gives the
  // schedule nothing to print.
  noTerm.TermYears = 0;
  dir.Write("noterm.net", WriteNetSheet(noTerm));
  std::filesystem::create_directory(dir / "folder.net");

  const struct {
    const char* name;
    std::string file;
    char report;
    std::string says;
  } cases[] = {
      {"missing", dir / "nope.net", 'S', "cannot open " + dir / "nope.net" + ": no such file"},
      {"ends early", dir / "short.net", 'B', "cannot open " + dir / "short.net" + ": "},
      {"text for a number", dir / "text.net", 'W', "cannot open " + dir / "text.net" + ": "},
      {"a folder", dir / "folder.net", 'S', "cannot open " + dir / "folder.net" + ": "},
      {"a name in capitals keeps them", dir / "BAD.net", 'S',
       "cannot open " + dir / "BAD.net" + ": BAD.net line "},
      {"no loan to amortize", dir / "noterm.net", 'A',
       "nothing to print from " + dir / "noterm.net"},
  };
  for (const auto& c : cases) {
    const Printed printed = PrintFile(c.report, c.file);
    EXPECT_EQ(printed.status, 1) << c.name;
    // rfind with position 0 matches at the start alone, so the cases ending in a colon leave the
    // rest of the reason open.
    EXPECT_EQ(printed.err.rfind("morvaldeen: " + c.says, 0), 0u) << c.name << ": " << printed.err;
    // The first line break must also be the last character. An empty err would pass here, as both
    // sides become npos, but it fails the prefix check above.
    EXPECT_EQ(printed.err.find('\n'), printed.err.size() - 1) << c.name << ": one line";
    EXPECT_EQ(printed.bytes, "") << c.name;
  }

  // Destinations that fail: a printer not ready, a folder that is not there.
  MemoryPort busy;
  // With this status the port counts as not ready. That opens stays 0 shows the status is looked
  // at before the port is opened.
  busy.status = 0x10;
  std::string err;
  EXPECT_EQ(PrintSavedWorksheet('S', dir / "sale.net", busy, {}, err), 1);
  EXPECT_EQ(err, "morvaldeen: cannot print to : the printer is not ready\n");
  EXPECT_EQ(busy.opens, 0);
  DestinationPort nowhere(dir / "gone/out.prn");
  std::string err2;
  EXPECT_EQ(PrintSavedWorksheet('B', dir / "sale.net", nowhere, {}, err2), 1);
  EXPECT_EQ(err2, "morvaldeen: cannot print to " + dir / "gone/out.prn" +
                      ": no such file or directory\n");
}

// What --show writes: its status, the text on out and the line for err.
struct Shown {
  int status;
  std::string out, err;
};

Shown ShowFile(const std::string& file) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  Shown shown{0, "", ""};
  shown.status = ShowSavedWorksheet(file, {}, out, shown.err);
  // The memory stream sets text and size for good when it is closed, so the copy has to come after
  // fclose. The buffer belongs to the caller, hence the free.
  std::fclose(out);
  shown.out.assign(text, size);
  std::free(text);
  return shown;
}

TEST(SavedWorksheet, ShowsTheScreenTheProgramShows) {
  for (const Worksheet& sale : {ConventionalSale(), FilledFhaWorksheet()}) {
    // With no keys after the file name, the run stops where the program waits on the opened
    // worksheet, and that is the screen to compare.
    Interactive program(sale, "");
    const Shown shown = ShowFile(program.dir / "sale.net");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, program.con.Screen().DumpUtf8());
    EXPECT_EQ(shown.err, "");
  }
  const Shown missing = ShowFile("/nonexistent/sale.net");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "morvaldeen: cannot open /nonexistent/sale.net: no such file\n");
}

}  // namespace
}  // namespace mv::test

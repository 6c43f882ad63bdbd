// What the program says without a terminal when something is wrong: a
// command line it cannot take, an output it cannot write, a damaged
// settings line, a worksheet file holding control bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/temp_dir.h"
#include "storage/net_format.h"
#include "storage/user_files.h"
#include "support/pane.h"
#include "support/sample_sales.h"

using namespace mv::e2e;

namespace {

// The program in dir with its own home and nothing on its input; redirect
// says where its output goes ("2>&1 >/dev/null" to read standard error).
Output RunIn(const Home& home, const std::string& dir, const std::string& args,
             const std::string& redirect, const std::string& env = "") {
  // Under the address sanitizer the program lists the leak suppressions it
  // used (fontconfig's) on standard error; the tests read that stream.
  return Shell("cd " + Quote(dir) + " && ASAN_OPTIONS=\"$ASAN_OPTIONS:print_suppressions=0\" " +
               "env -u TERM " + home.Env() + env + Quote(MORVALDEEN_BINARY) + " " + args +
               " </dev/null " + redirect);
}

// A usage error: one line naming the fault and where to read more, status
// 2, nothing on standard output.
TEST(CommandLineFaults, UsageErrorsTakeOneLine) {
  const struct {
    const char* args;
    const char* fault;
  } cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"sale.net", "unknown option 'sale.net'"},
      {"--help extra", "--help takes no other arguments"},
      {"--show a.net --version", "--version takes no other arguments"},
      {"--print", "--print needs S, B, W, A or C and a FILE.net"},
      {"--print S", "--print needs a FILE.net"},
      {"--printer", "--printer needs a destination"},
      {"--print S a.net --show b.net", "--print and --show take one worksheet"},
  };
  const Home home;
  const mv::test::TempDir dir;
  for (const auto& c : cases) {
    const Output err = RunIn(home, dir.path, c.args, "2>&1 >/dev/null");
    EXPECT_EQ(err.status, 2) << c.args;
    EXPECT_EQ(err.out, std::string("morvaldeen: ") + c.fault + "\nTry 'morvaldeen --help'\n")
        << c.args;
    EXPECT_EQ(RunIn(home, dir.path, c.args, "2>/dev/null").out, "") << c.args;
  }
}

// --show into a full device says so and fails.
TEST(CommandLineFaults, ShowIntoAFullDevice) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const Home home;
  const mv::test::TempDir dir;
  dir.Write("sale.net", mv::WriteNetSheet(mv::test::FilledWorksheet()));
  const Output out = RunIn(home, dir.path, "--show sale.net", "2>&1 >/dev/full");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.out,
            "morvaldeen: cannot write the worksheet to standard output: the disk is full\n");
}

// A damaged settings line: --print says what row 24 would, on standard
// error, and prints all the same.
TEST(CommandLineFaults, DamagedSettingsLineIsToldAndPrintingGoesOn) {
  const Home home;
  const mv::test::TempDir dir;
  std::filesystem::create_directories(home.Config());
  std::ofstream(home.Config() + "/settings") << "printer_type = two\n";
  mv::UserFiles files({home.Config(), home.State(), ""});
  const std::vector<std::string> notes = files.TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  dir.Write("sale.net", mv::WriteNetSheet(mv::test::FilledWorksheet()));
  const Output out = RunIn(home, dir.path, "--print S sale.net --printer out.prn", "2>&1");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out, "morvaldeen: " + notes[0] + "\n");
  EXPECT_NE(notes[0].find("settings line 1"), std::string::npos) << notes[0];
  EXPECT_FALSE(dir.Read("out.prn").empty());
}

// A line feed, a form feed or an escape in a saved name reaches neither
// --show (25 rows) nor a report.
TEST(CommandLineFaults, ControlBytesInAFileReachNoOutput) {
  const Home home;
  const mv::test::TempDir dir;
  mv::Worksheet ws = mv::test::FilledWorksheet();
  ws.BuyerName = "JANE\nQ.\f\x1b(s999HPURCHASER";
  dir.Write("sale.net", mv::WriteNetSheet(ws));
  const Output shown = RunIn(home, dir.path, "--show sale.net", "2>/dev/null");
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 25);
  EXPECT_NE(shown.out.find("JANEQ.(s999HPURCHASER"), std::string::npos) << shown.out;
  const Output printed = RunIn(home, dir.path, "--print B sale.net --printer out.prn", "2>&1");
  EXPECT_EQ(printed.status, 0) << printed.out;
  const std::string bytes = dir.Read("out.prn");
  EXPECT_NE(bytes.find("JANEQ.(s999HPURCHASER"), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b(s999H"), std::string::npos);
}

// A PDF needs DejaVu Sans Mono or another face whose cells are all one
// width: where fontconfig gives only a proportional face, the print fails
// with the missing font's name and leaves no file.
TEST(CommandLineFaults, PdfWithoutAMonospacedFontFails) {
  const std::string fonts = "/usr/share/fonts/truetype/dejavu/";
  if (!std::filesystem::exists(fonts + "DejaVuSans.ttf") ||
      !std::filesystem::exists(fonts + "DejaVuSansMono.ttf"))
    GTEST_SKIP() << "the DejaVu fonts are not installed";
  const Home home;
  const mv::test::TempDir dir;
  dir.Write("sale.net", mv::WriteNetSheet(mv::test::FilledWorksheet()));
  for (const char* face : {"DejaVuSans.ttf", "DejaVuSansMono.ttf"}) {
    SCOPED_TRACE(face);
    const std::string own = home.path + "/fonts-" + face;
    std::filesystem::create_directories(own);
    std::filesystem::create_symlink(fonts + face, own + "/" + face);
    std::ofstream(own + ".conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << own
                                 << "</dir><cachedir>" << own << "/cache</cachedir></fontconfig>\n";
    const bool mono = std::string(face) == "DejaVuSansMono.ttf";
    const Output out = RunIn(home, dir.path, "--print S sale.net --printer pdf:out.pdf", "2>&1",
                             "FONTCONFIG_FILE=" + Quote(own + ".conf") + " ");
    if (mono) {
      EXPECT_EQ(out.status, 0) << out.out;
      EXPECT_EQ(out.out, "");
      EXPECT_TRUE(std::filesystem::exists(dir / "out.pdf"));
    } else {
      EXPECT_EQ(out.status, 1);
      EXPECT_EQ(out.out,
                "morvaldeen: cannot print to out.pdf: no monospaced font: "
                "DejaVu Sans Mono is not installed\n");
      EXPECT_FALSE(std::filesystem::exists(dir / "out.pdf"));
    }
  }
}

}  // namespace

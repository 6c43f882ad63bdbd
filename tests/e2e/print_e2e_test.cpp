// End-to-end printing: the real program in a tmux pane, printing to the
// destinations a user sets.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "files/temp_dir.h"
#include "reports/estimates.h"
#include "reports/print_layout.h"
#include "reports/report_fixture.h"
#include "support/pane.h"

using namespace mv::e2e;

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The seller's estimate of a new worksheet, printed today.
std::string ExpectedSellerEstimate() {
  mv::test::PrintSession s("S\r", mv::Worksheet{});
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  s.con.date = mv::Date{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
  s.Run(mv::test::PrintChoice);
  return s.port.bytes;
}

class PrintE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    dir_ = tmp_.path;
    old_ = std::filesystem::current_path();
    // The pane starts where the test runs, with the test's environment.
    std::filesystem::current_path(dir_);
    ::unsetenv("MORVALDEEN_PRINTER");
  }
  void TearDown() override {
    if (dir_.empty()) return;
    ::unsetenv("MORVALDEEN_PRINTER");
    std::filesystem::current_path(old_);
  }

  // Opens the worksheet and prints with the typed choice.
  static void Print(const Pane& pane, const std::string& choice) {
    ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
    pane.Keys("1");
    ASSERT_TRUE(pane.WaitForText("SALES / PURCHASE WORKSHEET")) << pane.Text();
    pane.Keys("P Enter");
    ASSERT_TRUE(pane.WaitForText("FHA Worksheet")) << pane.Text();
    pane.Literal(choice);
    pane.Keys("Enter");
  }
  static void WaitForContent(const std::filesystem::path& file, const std::string& expected) {
    const auto end = Clock::now() + kTimeout;
    while (Clock::now() < end && Read(file) != expected)
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  // The worksheet is back, and Q Q ends the program normally; a worksheet
  // typed into asks first, and N lets it go.
  static void ExpectRunningThenQuit(const Pane& pane, bool typedInto = false) {
    ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
    pane.Keys("Q Enter");
    if (typedInto) {
      ASSERT_TRUE(pane.WaitForText("Save them first?")) << pane.Text();
      pane.Keys("N");
    }
    ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
    pane.Keys("Q");
    EXPECT_TRUE(pane.WaitForText(kExitMarker + "0")) << pane.Text();
  }

  mv::test::TempDir tmp_;  // removed with all in it, whatever the test did
  std::filesystem::path dir_, old_;
};

TEST_F(PrintE2e, EnvironmentFileGetsExactlyTheSellerEstimate) {
  const std::filesystem::path file = dir_ / "env.prn";
  ::setenv("MORVALDEEN_PRINTER", file.c_str(), 1);
  Pane pane(80, 25);
  Print(pane, "S");
  const std::string expected = ExpectedSellerEstimate();
  WaitForContent(file, expected);
  EXPECT_EQ(Read(file), expected);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "morvaldeen.prn"));
  ExpectRunningThenQuit(pane);
}

// The option wins over the environment; a pipe gets the same bytes.
TEST_F(PrintE2e, PipeOptionGetsTheSameBytes) {
  const std::filesystem::path file = dir_ / "piped.prn";
  ::setenv("MORVALDEEN_PRINTER", (dir_ / "env.prn").c_str(), 1);
  Pane pane(80, 25, "xterm-256color", " --printer " + Quote("|cat > " + file.string()));
  Print(pane, "s");
  const std::string expected = ExpectedSellerEstimate();
  WaitForContent(file, expected);
  EXPECT_EQ(Read(file), expected);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "env.prn"));
  ExpectRunningThenQuit(pane);
}

// The document destinations through the real program: the report's own
// kind in the file name, text as the layout gives it, a whole PDF.
TEST_F(PrintE2e, TextAndPdfDestinationsNameTheReport) {
  const std::string text = mv::PagesText(mv::LayOutReport(ExpectedSellerEstimate(), 0));
  for (const std::string format : {"text", "pdf"}) {
    const std::filesystem::path file = dir_ / ("r-seller." + format);
    Pane pane(80, 25, "xterm-256color", " --printer " + Quote(format + ":r-%s." + format));
    Print(pane, "S");
    const auto end = Clock::now() + kTimeout;
    while (Clock::now() < end && !std::filesystem::exists(file))
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (format == "text")
      EXPECT_EQ(Read(file), text);
    else
      EXPECT_EQ(Read(file).substr(0, 5), "%PDF-");
    ExpectRunningThenQuit(pane);
  }
}

// Nothing set: the spool file in the current directory; a choice other
// than B, S or W leaves nothing there.
TEST_F(PrintE2e, DefaultSpoolFileInTheCurrentDirectory) {
  Pane pane(80, 25);
  Print(pane, "X");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "morvaldeen.prn"));
  pane.Keys("P Enter");
  ASSERT_TRUE(pane.WaitForText("FHA Worksheet")) << pane.Text();
  pane.Keys("S Enter");
  const std::string expected = ExpectedSellerEstimate();
  WaitForContent(dir_ / "morvaldeen.prn", expected);
  EXPECT_EQ(Read(dir_ / "morvaldeen.prn"), expected);
  ExpectRunningThenQuit(pane);
}

// V: the report on the screen first; ESC goes back with nothing printed,
// P prints what P prints.
TEST_F(PrintE2e, ViewThenPrint) {
  // tmux sends Home and End as the terminal type it names for its panes
  // has them.
  Pane pane(80, 25, "tmux-256color");
  ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForText("SALES / PURCHASE WORKSHEET")) << pane.Text();
  pane.Keys("V Enter");
  ASSERT_TRUE(pane.WaitForText("FHA Worksheet")) << pane.Text();
  pane.Keys("B Enter");
  ASSERT_TRUE(pane.WaitForText("Page 1 of 2, lines 1-24 of 78 \u2500 P prints, ESC returns"))
      << pane.Text();
  EXPECT_TRUE(pane.WaitForText("[ ] pages")) << pane.Text();
  // A screen at a time, as a pager moves; the page's end, then the next.
  const struct {
    const char* keys;
    const char* where;
  } moves[] = {
      {"PgDn", "Page 1 of 2, lines 25-48 of 78"}, {"Space", "Page 1 of 2, lines 49-72 of 78"},
      {"PgUp", "Page 1 of 2, lines 25-48 of 78"}, {"End", "Page 2 of 2, lines 53-76 of 76"},
      {"Home", "Page 1 of 2, lines 1-24 of 78"},  {"]", "Page 2 of 2, lines 1-24 of 76"},
  };
  for (const auto& m : moves) {
    pane.Keys(m.keys);
    ASSERT_TRUE(pane.WaitForText(m.where)) << m.keys << "\n" << pane.Text();
  }
  EXPECT_TRUE(pane.WaitForAt(6, 34, U"BUYER'S ESTIMATED COSTS")) << pane.Text();
  pane.Keys("Up");
  ASSERT_TRUE(pane.WaitForText("Page 1 of 2, lines 55-78 of 78")) << pane.Text();
  pane.Keys("[");
  ASSERT_TRUE(pane.WaitForText("Page 1 of 2, lines 1-24 of 78")) << pane.Text();
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "morvaldeen.prn"));
  pane.Keys("V Enter");
  ASSERT_TRUE(pane.WaitForText("FHA Worksheet")) << pane.Text();
  pane.Keys("S Enter");
  ASSERT_TRUE(pane.WaitForText("Page 1 of 1")) << pane.Text();
  pane.Keys("p");
  const std::string expected = ExpectedSellerEstimate();
  WaitForContent(dir_ / "morvaldeen.prn", expected);
  EXPECT_EQ(Read(dir_ / "morvaldeen.prn"), expected);
  ExpectRunningThenQuit(pane);
}

// A command that exits at once: the trap's message, the worksheet as it
// was, the program still running.
TEST_F(PrintE2e, FailingCommandGoesToTheTrap) {
  Pane pane(80, 25, "xterm-256color", " --printer '|exit 3'");
  ASSERT_TRUE(pane.WaitForText("Your Selection")) << pane.Text();
  pane.Keys("1");
  ASSERT_TRUE(pane.WaitForText("SALES / PURCHASE WORKSHEET")) << pane.Text();
  pane.Keys("2 Enter");
  pane.Literal("A. SELLER");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitForText("A. SELLER")) << pane.Text();
  pane.Keys("P Enter");
  ASSERT_TRUE(pane.WaitForText("FHA Worksheet")) << pane.Text();
  pane.Keys("S Enter");
  EXPECT_TRUE(pane.WaitForText("Invalid Entry Try Again")) << pane.Text();
  // The worksheet comes back as it was (without the new-worksheet hint).
  ASSERT_TRUE(pane.WaitForText("Enter Choice and Press ENTER")) << pane.Text();
  EXPECT_TRUE(pane.WaitForText("A. SELLER")) << pane.Text();
  ExpectRunningThenQuit(pane, true);
}

// Whether a process that is not yet reaped (a zombie) is left in the group.
bool GroupAlive(pid_t group) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream in(e.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) continue;
    std::istringstream fields(stat.substr(end + 1));
    char state = 0;
    long parent = 0, pgrp = 0;
    fields >> state >> parent >> pgrp;
    if (pgrp == group && state != 'Z' && state != 'X') return true;
  }
  return false;
}

// A stop signal while "Printing to ... ESC cancels" waits on a slow command,
// or the terminal closed there: the program ends through its normal stop
// path (the worksheet kept for the next start, the terminal given back) with
// status 128 + the signal, and the command's whole process group is gone.
TEST_F(PrintE2e, StopDuringASlowPrintEndsTheCommand) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, 0}) {
    SCOPED_TRACE(signal == 0 ? std::string("pane closed") : "signal " + std::to_string(signal));
    const Home home;
    const std::string pidFile = (dir_ / ("print" + std::to_string(signal) + ".pid")).string();
    const std::string command =
        "|echo $$ > " + pidFile + "; sleep 30; cat > " + (dir_ / "out.prn").string();
    auto pane =
        std::make_unique<Pane>(80, 25, "xterm-256color", " --printer " + Quote(command), &home);
    ASSERT_TRUE(pane->WaitForText("Your Selection")) << pane->Text();
    pane->Keys("1");
    ASSERT_TRUE(pane->WaitForText("SALES / PURCHASE WORKSHEET")) << pane->Text();
    pane->Keys("1 Enter");
    pane->Literal("SMITH");
    pane->Keys("Enter");
    ASSERT_TRUE(pane->WaitForText("SMITH")) << pane->Text();
    pane->Keys("P Enter");
    ASSERT_TRUE(pane->WaitForText("FHA Worksheet")) << pane->Text();
    pane->Keys("S Enter");
    ASSERT_TRUE(pane->WaitForText("Printing to |echo")) << pane->Text();
    pid_t group = 0;
    ASSERT_TRUE(Pane::WaitUntil([&] {
      std::ifstream in(pidFile);
      return static_cast<bool>(in >> group);
    }));
    ASSERT_TRUE(GroupAlive(group));
    const pid_t pid = pane->ProgramPid();
    ASSERT_GT(pid, 0);
    if (signal == 0) {
      pane.reset();
    } else {
      ASSERT_EQ(::kill(pid, signal), 0);
      ASSERT_TRUE(pane->WaitForText("speed ")) << pane->Text();
      const std::string text = pane->Text();
      EXPECT_NE(text.find(kExitMarker + std::to_string(128 + signal) + "\n"), std::string::npos)
          << text;
      EXPECT_EQ(text.find("terminate called"), std::string::npos) << text;
      std::istringstream words(text);
      std::set<std::string> settings;
      for (std::string w; words >> w;) settings.insert(w);
      for (const char* flag : {"icanon", "echo", "isig"})
        EXPECT_EQ(settings.count(flag), 1u) << flag;
    }
    EXPECT_TRUE(Pane::WaitUntil([&] { return !GroupAlive(group); })) << "the command runs on";
    EXPECT_TRUE(Pane::WaitUntil([&] { return ::kill(pid, 0) != 0; }));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.prn"));
    pane.reset();
    // The worksheet was kept, and its lock let go.
    Pane next(80, 25, "xterm-256color", "", &home);
    EXPECT_TRUE(next.WaitForText("An unsaved worksheet (SMITH, ")) << next.Text();
  }
}

TEST(PrintCommandLine, PrinterOption) {
  const Home home;
  const std::string bin = "env " + home.Env() + Quote(MORVALDEEN_BINARY);
  const Output help = Shell(bin + " --help");
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"--printer DEST", "MORVALDEEN_PRINTER", "|COMMAND", "pdf:FILE",
                           "text:FILE", "morvaldeen.prn"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  for (const char* args : {"--printer", "--printer ''", "--printer a --printer b"}) {
    const Output out = Shell(bin + " " + args + " </dev/null 2>&1");
    EXPECT_EQ(out.status, 2) << args;
    EXPECT_NE(out.out.find("--printer"), std::string::npos) << args << out.out;
  }
}

}  // namespace

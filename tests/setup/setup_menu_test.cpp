/*
 * Plays typed keys into the set-up menu and checks the screen, the settings and the report
 * destination they lead to. A session holds the console and the app state; its Run gives true when
 * the menu is left and false when the keys run out while it waits for more. Typing more keys and
 * calling Run again enters the menu anew on the same screen and state. The app reaches printer
 * ports and user files through plain pointers to locals of the tests, so these have to outlive the
 * runs that use them.
 */
#include "setup/setup_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/edit_loop.h"
#include "app/main_menu.h"
#include "files/files_session.h"
#include "files/temp_dir.h"
#include "reports/printer_port.h"
#include "shell/colours.h"
#include "storage/user_files.h"
#include "support/memory_port.h"
#include "support/session.h"
#include "worksheet/screen_helpers.h"

namespace mv {
namespace {

using test::ColoursAt;
using test::Shown;

// Rows 1 to 19 of the screen: the title on row 5, the six choices on rows 8 to 13, then blank rows
// down to the message on row 20.
const std::string kMenu =
    "\n\n\n\n"
    "                         SET UP SYSTEM DATA FILES\n"
    "\n\n"
    "                   ◄1►    CHANGE TITLE INSURANCE DATA\n"
    "                   ◄2►    VIEW FILES ON DISK\n"
    "                   ◄3►    SET DISPLAY COLOR OPTIONS\n"
    "                   ◄4►    SET UP PRINTER\n"
    "                   ◄5►    About MORVALDEEN Support\n"
    "                   ◄Q►    QUIT\n"
    "\n\n\n\n\n\n";

// Takes 31 cells from column 30, the full width of the longer message with a blank at either end,
// so leftovers of it behind the shorter one would show.
std::string Message(const TestConsole& con) {
  return con.Text(20, 30, 31);
}

TEST(SetupMenu, MenuAndItsMessage) {
  test::Session s("x\x1b");
  EXPECT_FALSE(s.Run(RunSetupMenu));  // other keys are ignored
  EXPECT_EQ(Shown(s.con.Screen()),
            kMenu + "                              Your Selection Please\n\n\n\n\n\n");
  // The cursor waits one cell behind the message, which fills columns 31 to 51.
  EXPECT_EQ(s.con.Screen().Row(), 20);
  EXPECT_EQ(s.con.Screen().Col(), 52);
  EXPECT_EQ(ColoursAt(s.con.Screen(), 8, 21), test::kNormal);
  EXPECT_TRUE(s.con.beeps.empty());

  // 6 changes the message until the menu is left; q leaves.
  test::Session six("6");
  six.Run(RunSetupMenu);
  EXPECT_EQ(Message(six.con), " Invalid Choice! Select Again. ");
  six.con.Type("5\r\r\r");  // the about screen's three pages
  six.Run(RunSetupMenu);
  EXPECT_EQ(Message(six.con), " Your Selection Please         ");  // a new visit
  // Within one visit the message outlasts a trip through the about pages; above, the second Run
  // had reset it.
  test::Session sticks("65\r\r\r");
  sticks.Run(RunSetupMenu);
  EXPECT_EQ(Message(sticks.con), " Invalid Choice! Select Again. ");
  test::Session q("6q");
  EXPECT_TRUE(q.Run(RunSetupMenu));
}

TEST(SetupMenu, DisplayColours) {
  test::Session s("3");
  s.app.ws.BuyerName = "X";
  EXPECT_FALSE(s.Run(RunSetupMenu));
  const char* rows[] = {"", "                         This change is kept in memory",
                        "                         until you quit: there is no folder",
                        "                         for the settings file.",
                        "              ENTER ◄ 1 ► for MONOCHROME  OR ◄ 0 ► for COLOR"};
  for (int row = 14; row <= 18; ++row) {
    // The comparison leaves out trailing blanks. On an all-blank row find_last_not_of gives npos,
    // and npos + 1 wraps to 0, so the whole string is erased and equals the empty row 14.
    std::string shown = Cp437ToUtf8(s.con.Row(row));
    EXPECT_EQ(shown.erase(shown.find_last_not_of(' ') + 1), rows[row - 14]) << row;
  }
  // With a folder, the settings file the change is kept in, by its path;
  // the printer set-up says the same.
  for (const char* item : {"3", "4"}) {
    SCOPED_TRACE(item);
    test::Session kept(item);
    UserFiles files({"/home/agent/conf/morvaldeen", "/home/agent/st/morvaldeen", {}});
    kept.app.files = &files;
    kept.Run(RunSetupMenu);
    const char* rows[] = {"                         This change is kept in the",
                          "                         settings file, read at each start:",
                          "                         /home/agent/conf/morvaldeen/settings"};
    // Both items place these lines on rows 15 to 17, which is why one table serves 3 and 4.
    for (int row = 15; row <= 17; ++row) {
      std::string shown = Cp437ToUtf8(kept.con.Row(row));
      EXPECT_EQ(shown.erase(shown.find_last_not_of(' ') + 1), rows[row - 15]) << row;
    }
  }
  EXPECT_EQ(ColoursAt(s.con.Screen(), 18, 15), (test::Colours{7, 4}));
  // The prompt ends in column 60 and a blank follows, so the reply starts in column 62.
  EXPECT_EQ(s.con.Screen().Col(), 62);

  // 1 turns every later screen monochrome, 0 back to colour.
  test::Session mono("31\r");
  mono.Run(RunSetupMenu);
  EXPECT_EQ(mono.app.settings.MonochromeSetting, 1);
  EXPECT_EQ(ColoursAt(mono.con.Screen(), 8, 21), (test::Colours{7, 0}));
  // The bottom right cell holds no menu text, so its colours show that the background was
  // repainted as well.
  EXPECT_EQ(ColoursAt(mono.con.Screen(), 25, 80), (test::Colours{7, 0}));
  test::Session back("31\r30\r");
  back.Run(RunSetupMenu);
  EXPECT_EQ(ColoursAt(back.con.Screen(), 8, 21), test::kNormal);

  // The reply is stored as a whole number with halves going up: .5 becomes 1 and -0.5 becomes 0.
  // Values above zero mean monochrome, so 5 and 1000 do too, while 0 and -2 give colour.
  const struct {
    const char* typed;
    int setting;
    bool mono;
  } cases[] = {{"5", 5, true},  {"-2", -2, false},   {"", 0, false},    {" 1 ", 1, true},
               {".5", 1, true}, {"1E3", 1000, true}, {"-0.5", 0, false}};
  for (const auto& c : cases) {
    test::Session v(std::string("3") + c.typed + "\r");
    // No case expects 7, so the empty reply's 0 must have been stored and not merely left in
    // place.
    v.app.settings.MonochromeSetting = 7;
    v.Run(RunSetupMenu);
    EXPECT_EQ(v.app.settings.MonochromeSetting, c.setting) << c.typed;
    EXPECT_EQ(v.app.settings.colours.TextFg, c.mono ? 7 : 14) << c.typed;
  }
}

// Anything but one number: "Redo from start" and the prompt again below.
TEST(SetupMenu, RedoFromStart) {
  // Two refused replies in a row. After the second, row 20 holds a fresh prompt with no trace of
  // 1,2 behind it: 14 blanks, 47 cells of prompt and 19 blanks make up the 80 columns.
  test::Session s("3abc\r1,2\r");
  s.Run(RunSetupMenu);
  // Offset 14 is a byte offset into UTF-8 text. It matches column 15 because the cells before it
  // are blanks of one byte each.
  EXPECT_EQ(Cp437ToUtf8(s.con.Row(19)).substr(14, 15), "Redo from start");
  EXPECT_EQ(Cp437ToUtf8(s.con.Row(20)).substr(14),
            "ENTER ◄ 1 ► for MONOCHROME  OR ◄ 0 ► for COLOR " + std::string(19, ' '));
  EXPECT_EQ(s.app.settings.MonochromeSetting, 0);
  test::Session again("3abc\r1\r");
  again.Run(RunSetupMenu);
  EXPECT_EQ(again.app.settings.MonochromeSetting, 1);

  // 1E39 is well formed but larger than a float can hold, about 3.4E38. Unlike ParseNumber, which
  // reads as far as it can, this parser refuses the whole text when a part of it does not fit.
  for (const char* bad : {"abc", "1,2", "1 2", "-", ".", "1E", "1E39", "$5", "nan"})
    EXPECT_FALSE(ParseOneNumber(bad).has_value()) << bad;
  // Blanks alone count as 0, in line with the empty reply to the colour prompt.
  EXPECT_EQ(ParseOneNumber("  "), 0.0);
  // D marks an exponent just as E does: 2.5 times 10 is 25.
  EXPECT_EQ(ParseOneNumber("+2.5D1"), 25.0);
}

TEST(SetupMenu, PrinterType) {
  test::Session s("4");
  DestinationPort office("|lp -d office -o raw -");
  s.app.printer = &office;
  s.Run(RunSetupMenu);
  EXPECT_EQ(s.con.Row(22),
            std::string(9, ' ') + "Reports go to: |lp -d office -o raw -" + std::string(34, ' '));
  EXPECT_EQ(ColoursAt(s.con.Screen(), 22, 10), test::kNormal);
  EXPECT_EQ(Cp437ToUtf8(s.con.Text(18, 1, 70)),
            std::string(9, ' ') + "ENTER ◄0► EPSON LQ-2500  ◄1► IBM PROPRINTER  ◄2► LASERJET    ");
  EXPECT_EQ(ColoursAt(s.con.Screen(), 18, 10), (test::Colours{7, 4}));
  EXPECT_EQ(s.con.Text(23, 10, 50), "D and ENTER at the prompt change where reports go.");
  // Whole numbers from 0 up are stored as typed, even 7, which the prompt does not offer. A
  // fraction is not rounded here: 1.5 gives -1. ENTER alone replaces the earlier 2 with 0, and abc
  // leads to a second prompt that takes the 1.
  const struct {
    const char* typed;
    int type;
  } cases[] = {{"2\r", 2}, {"7\r", 7}, {"\r", 0}, {"abc\r1\r", 1}, {"1.5\r", -1}, {"-1\r", -1}};
  for (const auto& c : cases) {
    test::Session p(std::string("4") + c.typed + "q");
    p.app.settings.PrinterType = 2;
    EXPECT_TRUE(p.Run(RunSetupMenu)) << c.typed;
    EXPECT_EQ(p.app.settings.PrinterType, c.type) << c.typed;
    EXPECT_EQ(p.app.settings.MonochromeSetting, 0);
  }
}

// D at the type prompt: a new destination on row 23, in force at once and
// kept in the settings file; the type stays. ENTER alone keeps the old one.
TEST(SetupMenu, PrinterDestination) {
  test::TempDir dir;
  UserFiles files({dir / "conf", dir / "state", {}});
  test::Session s("4d\rpdf:~/Estimates/%n-%s.pdf\rq");
  DestinationPort office("|lp -d office -o raw -");
  s.app.printer = &office;
  s.app.files = &files;
  s.app.settings.PrinterType = 2;
  EXPECT_TRUE(s.Run(RunSetupMenu));
  // The app now points at the port held in its own chosenPrinter; office is merely borrowed and
  // stays as it was.
  ASSERT_NE(s.app.printer, &office);
  EXPECT_EQ(s.app.printer, s.app.chosenPrinter.get());
  EXPECT_EQ(s.app.printer->Destination(), "pdf:~/Estimates/%n-%s.pdf");
  EXPECT_EQ(s.app.settings.PrinterType, 2);
  // The line breaks on both sides make this match a complete line of the file, not a piece of a
  // longer one.
  EXPECT_NE(dir.Read("conf/settings").find("\nprinter = pdf:~/Estimates/%n-%s.pdf\n"),
            std::string::npos)
      << dir.Read("conf/settings");
  // A second UserFiles on the same folders has to get the destination from disk, as the next start
  // of the program would.
  EXPECT_EQ(UserFiles({dir / "conf", dir / "state", {}}).Printer(), "pdf:~/Estimates/%n-%s.pdf");

  // The prompt, and the destination in force on row 22 afterwards.
  test::Session shown("4D\rout.prn");
  shown.app.printer = &office;
  // No ENTER follows out.prn, so the run stops with the entry still open. The prompt takes 33
  // cells from column 10, which puts the typed text at column 43.
  shown.Run(RunSetupMenu);
  EXPECT_EQ(shown.con.Text(23, 10, 33), "New destination, ENTER keeps it: ");
  EXPECT_EQ(shown.con.Text(23, 43, 7), "out.prn");

  // Two blanks count as an empty reply, so the port stays the same object.
  test::Session kept("4d\r  \rq");
  kept.app.printer = &office;
  kept.app.files = &files;
  EXPECT_TRUE(kept.Run(RunSetupMenu));
  EXPECT_EQ(kept.app.printer, &office);
  // The line saved by the first session survives; keeping the current destination does not write
  // office over it.
  EXPECT_EQ(files.Printer(), "pdf:~/Estimates/%n-%s.pdf");
}

TEST(SetupMenu, AboutPages) {
  test::Session s("5");
  s.Run(RunSetupMenu);
  EXPECT_EQ(s.con.Row(23), std::string(30, ' ') + "press ENTER to continue" + std::string(27, ' '));
  EXPECT_NE(Shown(s.con.Screen()).find("MORVALDEEN"), std::string::npos);
  // 5 opens the first page and each ENTER moves one page on, so two of them stop at the third,
  // about printing. One more returns to the menu, where q can leave.
  test::Session two("5\r\r");
  two.Run(RunSetupMenu);
  EXPECT_EQ(two.con.Text(23, 31, 23), "press ENTER to continue");
  const std::string second = Shown(two.con.Screen());
  EXPECT_NE(second.find("morvaldeen.prn"), std::string::npos);
  EXPECT_NE(second.find("MORVALDEEN_PRINTER"), std::string::npos);
  EXPECT_NE(second.find("--printer"), std::string::npos);
  test::Session done("5\r\r\rq");
  EXPECT_TRUE(done.Run(RunSetupMenu));
}

// The about pages name the real folders, as XDG_CONFIG_HOME and
// XDG_STATE_HOME give them, the settings file's printer line and every kind
// of destination.
TEST(SetupMenu, AboutPagesShowTheRealPaths) {
  ::setenv("XDG_CONFIG_HOME", "/srv/conf", 1);
  ::setenv("XDG_STATE_HOME", "/srv/state", 1);
  // The folders are read from the environment here, so this has to stand between setting and
  // unsetting the variables. They are unset at once to keep them from later tests.
  UserFiles files(FoldersFromEnvironment());
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_STATE_HOME");
  test::Session s("5\r");
  s.app.files = &files;
  DestinationPort office("|lp -d office -o raw -");
  s.app.printer = &office;
  s.Run(RunSetupMenu);
  const std::string kept = Shown(s.con.Screen());
  EXPECT_NE(kept.find("\n    /srv/conf/morvaldeen/settings\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\n    /srv/state/morvaldeen/\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\"printer = DEST\""), std::string::npos);
  EXPECT_EQ(kept.find("~/"), std::string::npos);
  // The first run stopped on the second page, but a new Run starts at the menu, so the keys begin
  // with 5 again.
  s.con.Type("5\r\r");
  s.Run(RunSetupMenu);
  const std::string prints = Shown(s.con.Screen());
  for (const char* said :
       {"pdf:FILE", "text:FILE", "csv:FILE", "%n stands for", "%s for", "%d for", "|COMMAND",
        "/dev/usb/lp0", "--printer", "MORVALDEEN_PRINTER", "\"printer = DEST\" line",
        "morvaldeen.prn", "\n    |lp -d office -o raw -\n"})
    EXPECT_NE(prints.find(said), std::string::npos) << said;
}

// Every key the about pages name does what they say, where they say it:
// on the worksheet, and on a detail screen (item 17, eight cells).
TEST(SetupMenu, AboutPagesKeysDoWhatTheySay) {
  test::Session about("5");
  about.Run(RunSetupMenu);
  const std::string page = Shown(about.con.Screen());
  // One ENTER for each of the eight cells of item 17, which brings up the EXIT and EDIT choice
  // with EXIT selected. A further ENTER therefore returns to the worksheet, while TAB or the right
  // arrow first moves to EDIT.
  const std::string cells(8, '\r');
  const struct {
    const char* said;
    std::string keys;  // typed on the worksheet
    const char* shows;
  } cases[] = {
      {"type an item number", "5\r", "Enter Sales Price Amount"},
      {"/    the calculator", "/\r", "Enter First Variable"},
      {"P    print the seller's or buyer's sheet", "P\r", "◄B► Buyer ◄S► Seller"},
      {"F    save or open a worksheet", "F\r", "◄S► Save File  ◄O► Open File"},
      {"A    the amortization worksheet", "A\r", "AMORTIZATION WORKSHEET"},
      {"FHA  the FHA acquisition screen", "FHA\r", "FHA ACQUISITION"},
      {"N    fill out a new worksheet", "N\r", "Enter Buyers Name"},
      {"Q    back to the main menu", "Q\r", nullptr},
      {"ENTER alone keeps the value", "6\r\r", "DOWN PAYMENT       5.00"},
      {"cells in turn, ENTER after each", "17\r" + cells, "←EXIT→          ←EDIT→"},
      {"TAB or an arrow key moves between", "17\r" + cells + "\t\r", "to Skip entry or enter"},
      {"TAB or an arrow key moves between", "17\r" + cells + keys::kRight + "\r",
       "to Skip entry or enter"},
      {"ENTER takes the one shown", "17\r" + cells + "\r", "17►INSPECTIONS"},
      {"ESC leaves the screen", "17\r" + cells + "\x1b", "17►INSPECTIONS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    EXPECT_NE(page.find(c.said), std::string::npos);
    test::Session s(c.keys);
    MemoryPort port;
    s.app.printer = &port;
    // Gives the case that presses ENTER at item 6 a value to keep, shown as 5.00.
    s.app.ws.DownPayment = 5;
    // The worksheet is left only by Q; every other case ends waiting for a key.
    EXPECT_EQ(s.Run(RunWorksheet), c.shows == nullptr);
    if (c.shows != nullptr) {
      EXPECT_NE(Shown(s.con.Screen()).find(c.shows), std::string::npos);
    }
  }
}

// A failing item puts back what it found; what an earlier item did stays.
TEST(SetupMenu, AFailingItemRestoresItsState) {
  // 4 with 2 sets the printer type, then 2 asks for a file and gets bad, whose three values are
  // too few for a worksheet.
  test::FilesSession s("42\r2bad\r");
  s.dir.Write("bad.net", "1,2,3");
  s.app.ws.BuyerName = "MINE";
  s.Run([](App& app) { RunTrapped(app, false, RunSetupMenu); });
  EXPECT_EQ(s.con.KeysLeft(), 0u);
  EXPECT_EQ(s.app.settings.PrinterType, 2);
  // Neither field took anything from the broken file, while the printer type set before it stays
  // 2.
  EXPECT_EQ(s.app.ws.BuyerName, "MINE");
  EXPECT_EQ(s.app.ws.BuyerCredits, 0);

  // No file at all: the trap starts the menu again, with its first message.
  test::FilesSession none("62q");
  none.Run([](App& app) { RunTrapped(app, false, RunSetupMenu); });
  EXPECT_EQ(none.con.KeysLeft(), 0u);
  EXPECT_EQ(none.con.pauses, (std::vector<double>{2}));
  // The text is read from the screen as it was during the pause, since the restarted menu draws
  // over it before the run ends.
  EXPECT_EQ(none.con.pauseShots[0].Text(23, 25, 21), "    File  Not  Found.");
}

}  // namespace
}  // namespace mv

/*
 * Runs the set-up menu and the screens behind it: display colours, printer type and destination,
 * and the about pages. RunSetupMenu reads a key, finds it in kItems and calls that item's
 * function, which changes app.settings directly. The menu then compares the settings with those in
 * app.StepStart and hands them to the settings file only if they differ. A new printer destination
 * is not part of app.settings, so AskPrinterDestination saves it itself. Typed numbers go through
 * ParseOneNumber and AskNumberOr, which asks again until the line can be used.
 */
#include "setup/setup_menu.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "files/file_list.h"
#include "reports/printer_port.h"
#include "setup/title_rates.h"
#include "shell/colours.h"
#include "shell/screen.h"
#include "storage/disk.h"
#include "storage/user_files.h"
#include "worksheet/autosave.h"

namespace mv {

namespace {

// One menu line and what it starts. A null run marks the item that leaves the menu; RunSetupMenu
// returns on Q before it looks through the items, so the null is not called.
struct MenuItem {
  int row;
  char key;
  const char* text;
  void (*run)(App&);
};

const MenuItem kItems[] = {
    {8, '1', "    CHANGE TITLE INSURANCE DATA    ", EditTitleRates},
    {9, '2', "    VIEW FILES ON DISK                ", ViewNetSheetFiles},
    {10, '3', "    SET DISPLAY COLOR OPTIONS", SetDisplayColours},
    {11, '4', "    SET UP PRINTER           ", SetPrinterType},
    {12, '5', "    About MORVALDEEN Support ", ShowAbout},
    {13, 'Q', "    QUIT", nullptr},
};

// Where a set-up change is kept: rows 14 to 17, the settings file's path on
// a row of its own.
void ShowWhereKeptLines(App& app) {
  // Without a files object or a settings path the change lasts only for this run, and the lines
  // say so.
  const std::string path = app.files != nullptr ? app.files->SettingsPath() : std::string();
  const bool kept = !path.empty();
  const char* const lines[] = {
      "                                      ",
      kept ? "    This change is kept in the        " : "    This change is kept in memory     ",
      kept ? "    settings file, read at each start:" : "    until you quit: there is no folder",
      kept ? "                                      " : "    for the settings file.            ",
  };
  for (int i = 0; i < 4; ++i) Put(app, 14 + i, 22, lines[i]);
  if (kept) {
    const std::string shown = NameForScreen(path);
    // A path that fits to the right of column 26 starts there; a longer one starts at column 1 to
    // gain room, and is cut at the row's end if even that is too little. On an 80-column row, 55
    // characters still start at column 26 and 56 start at column 1.
    const int col = static_cast<int>(shown.size()) <= kCols - 25 ? 26 : 1;
    Put(app, 17, col, shown.substr(0, static_cast<std::size_t>(kCols + 1 - col)));
  }
}

void DrawMenu(App& app, const std::string& message) {
  app.scr().Clear();
  Put(app, 5, 20, "      SET UP SYSTEM DATA FILES    ");
  for (const MenuItem& item : kItems)
    Put(app, item.row, 20, std::string{'\x11', item.key, '\x10'} + item.text);
  Put(app, 20, 30, message);
  app.scr().Locate(20, 52);
}

// Waits for a key the menu knows. Keys that arrive as more than one character are passed over, and
// so are other letters and digits, without a message. 6 is let through although no item has it, so
// that RunSetupMenu can answer it as an invalid choice.
char ReadMenuKey(Console& con) {
  for (;;) {
    const std::string key = con.WaitKey();
    if (key.size() != 1) continue;
    const char c = key[0] == 'q' ? 'Q' : key[0];
    if ((c >= '1' && c <= '6') || c == 'Q') return c;
  }
}

// The prompt at (row, col) in the warning pair and a number typed after
// it. A line that is not one number shows "Redo from start" on the next
// row and the prompt again on the row after it, for as long as it takes;
// only a line of the letter other (in either case, when given) is taken
// instead, as nullopt.
std::optional<double> AskNumberOr(App& app, int row, int col, std::string_view prompt, char other) {
  SelectPair(app, Pair::Warning);
  // The first prompt stands on row and each later one on row + 2, with the message between them on
  // row + 1. For row 18 that is 18, then 20 each time, so repeated mistakes do not run down the
  // screen.
  for (int at = row;; at = row + 2) {
    Put(app, at, col, prompt);
    app.scr().ShowCursor(true);
    const std::string line = app.con.ReadLine();
    app.scr().ShowCursor(false);
    if (const auto value = ParseOneNumber(line)) return *value;
    // The number is tried first, so other must be a letter that is no number by itself. It has to
    // be given as a capital, since the typed letter is raised before the comparison.
    if (other != '\0' && line.size() == 1 &&
        std::toupper(static_cast<unsigned char>(line[0])) == other)
      return std::nullopt;
    Put(app, row + 1, col, "Redo from start");
    // The whole row is blanked because the next prompt and its answer go here, over what was typed
    // last time.
    Put(app, row + 2, 1, Blanks(kCols));
  }
}

double AskNumber(App& app, int row, int col, std::string_view prompt) {
  // With no other letter, AskNumberOr returns only with a number, so the result can be taken
  // without a test.
  return *AskNumberOr(app, row, col, prompt, '\0');
}

// The settings are whole numbers in memory. A typed fraction keeps its
// effect: above 0 is monochrome, and a printer type that is not whole
// selects no printer.
int WholeSetting(double v, bool fractionIsNone) {
  // With fractionIsNone, 1.5 gives -1 instead of being cut to 1, which would pick a printer nobody
  // typed.
  if (std::trunc(v) != v && fractionIsNone) return -1;
  // A plain cast would turn 0.5 into 0 and so into colour; it has to stay above 0.
  if (v > 0 && v < 1) return 1;
  // Both ends are held before the cast, because converting a number outside the range of int is
  // undefined.
  if (v >= INT_MAX) return INT_MAX;
  if (v <= INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Stand for paths known only when the page is shown.
constexpr const char* kHere = "\x01";
// These marks are recognised by comparing pointers, not text, so the pages must hold the constants
// themselves and not a literal with the same characters.
constexpr const char* kSettingsFile = "\x02";
constexpr const char* kStateFolder = "\x03";
constexpr const char* kReportsGo = "\x04";

// Places left over in a page are null, and ShowAbout stops at the first null. The limit of 20
// lines fits the screen: a page starts on row 3, so its last line can be on row 22, just above the
// prompt on row 23.
const char* const kAboutPages[][20] = {
    {
        "MORVALDEEN 1.46 REAL ESTATE PROGRAM",
        "",
        "Estimates the money side of a home sale on one Sales/Purchase Worksheet:",
        "the seller's closing costs and net proceeds, the buyer's costs and cash",
        "required at closing, the loan and the monthly payment, and for an FHA loan",
        "the acquisition cost, maximum mortgage and minimum down payment.",
        "",
        "On the worksheet, type an item number, or one of these, and press ENTER:",
        "  /    the calculator              P    print the seller's or buyer's sheet",
        "  F    save or open a worksheet    A    the amortization worksheet",
        "  FHA  the FHA acquisition screen  N    fill out a new worksheet",
        "  Q    back to the main menu       V    look at a sheet before printing",
        "In an entry, ENTER alone keeps the value. A detail screen asks for its",
        "cells in turn, ENTER after each; then TAB or an arrow key moves between",
        "EXIT and EDIT, ENTER takes the one shown, and ESC leaves the screen.",
    },
    {
        "WHERE YOUR WORK IS KEPT",
        "",
        "Worksheets are saved as .net files in the directory the program was",
        "started in:",
        kHere,
        "A save writes a new copy and then puts it in place of the old one, so a",
        "failed save never spoils the file that was there. Names may not hold \"/\".",
        "",
        "Set-up item 4 chooses the printer's control codes; item 3 the colours.",
        "They, the title rates and a \"printer = DEST\" line (see the next page)",
        "are kept in the settings file",
        kSettingsFile,
        "A worksheet not yet saved is kept in the folder",
        kStateFolder,
        "until it is saved, and offered at the next start if the program stopped.",
    },
    {
        "WHERE IT PRINTS",
        "",
        "Reports go to the printer named by --printer DEST when the program is",
        "started, else by the MORVALDEEN_PRINTER environment variable, else by",
        "the settings file's \"printer = DEST\" line, else to the spool file",
        "morvaldeen.prn in the current directory. DEST may be",
        "  a printer device such as /dev/usb/lp0;",
        "  a file: reports are added to its end;",
        "  |COMMAND, which gets each report on its input;",
        "  pdf:FILE, each report laid out as a PDF on Letter pages;",
        "  text:FILE, each report as UTF-8 text, printer codes left out;",
        "  csv:FILE, each report's figures as a CSV table.",
        "In FILE, %n stands for the worksheet's file name, %s for the report",
        "(seller, buyer, fha, schedule, compare) and %d for the date and time; a",
        "name taken in the same second gets -2, -3 ..., and without them each",
        "report replaces the file.",
        "",
        "Reports now go to:",
        kReportsGo,
    },
};

std::string ReportsGoTo(const App& app) {
  return app.printer ? NameForScreen(app.printer->Destination()) : std::string("no printer");
}

// The real paths the about pages name, as the environment gave them.
std::string AboutPath(const App& app, const char* which) {
  // Answered first because it depends on the printer and not on app.files, which may be null.
  if (which == kReportsGo) return ReportsGoTo(app);
  const std::string path = app.files == nullptr     ? std::string()
                           : which == kSettingsFile ? app.files->SettingsPath()
                                                    : app.files->StateDir();
  if (path.empty()) return "(none: neither XDG nor HOME names a folder)";
  return NameForScreen(which == kStateFolder ? path + "/" : path);
}

}  // namespace

// Checks the shape of the line by hand and only then converts it. The check is needed because
// from_chars would stop quietly after a valid beginning and would also take words such as inf. For
// example, " 1.5D2 " is trimmed, becomes "1.5E2" and gives 150, while "1 2" fails at the blank in
// the middle.
std::optional<double> ParseOneNumber(std::string_view line) {
  std::size_t b = line.find_first_not_of(' ');
  if (b == std::string_view::npos) return 0.0;
  const std::size_t e = line.find_last_not_of(' ');
  std::string t(line.substr(b, e - b + 1));
  // The D exponent means the same as E here.
  for (char& c : t)
    if (c == 'd' || c == 'D') c = 'E';
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  // A sign or a point alone is no number, but ".5" and "5." both have a digit and pass.
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t x = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++x;
    // An exponent letter needs at least one digit after it, so "5E" and "5E+" are refused.
    if (x == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  // from_chars takes a leading minus but not a plus, so the plus is stepped over.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  float value = 0;
  const auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), value);
  // The value has to fit a float: "1E40" has the right shape but is out of range, so it counts as
  // no number.
  if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void RunSetupMenu(App& app) {
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  std::string message = " Your Selection Please ";
  for (;;) {
    SelectPair(app, Pair::Normal);
    app.scr().ShowCursor(false);
    DrawMenu(app, message);
    ShowUserNotes(app);
    const char key = ReadMenuKey(app.con);
    if (key == 'Q') return;
    if (key == '6') {
      message = " Invalid Choice! Select Again. ";
      continue;
    }
    for (const MenuItem& item : kItems) {
      if (item.key != key) continue;
      // Has to come before the item runs, as the settings in app.StepStart are what the result is
      // compared with afterwards.
      BeginStep(app);
      item.run(app);
      // An item left without a change writes nothing. SaveSettings gets both states, the one
      // before the item and the one after it.
      if (!(app.settings == app.StepStart.settings))
        if (app.files != nullptr) app.files->SaveSettings(app.StepStart.settings, app.settings);
    }
  }
}

void SetDisplayColours(App& app) {
  ShowWhereKeptLines(app);
  const double v =
      AskNumber(app, 18, 15, "ENTER \x11 1 \x10 for MONOCHROME  OR \x11 0 \x10 for COLOR ");
  app.settings.MonochromeSetting = WholeSetting(v, false);
  ApplyColourScheme(app.settings);
  Put(app, 18, 15, Blanks(49), Pair::Warning);
  SelectPair(app, Pair::Normal);
}

// Row 22, under the prompt and its "Redo from start": where reports go.
void ShowPrinterDestination(App& app) {
  Put(app, 22, 10, ("Reports go to: " + ReportsGoTo(app)).substr(0, kCols - 10 + 1), Pair::Normal);
}

namespace {

// Row 23: a new destination for the reports, from now on and in the
// settings file; ENTER alone keeps the one in force.
void AskPrinterDestination(App& app) {
  constexpr std::string_view kPrompt = "New destination, ENTER keeps it: ";
  SelectPair(app, Pair::Warning);
  // Clears the hint about D that SetPrinterType put on this row.
  Put(app, 23, 10, Blanks(kCols - 9));
  Put(app, 23, 10, kPrompt);
  app.scr().ShowCursor(true);
  const std::string typed = app.con.ReadLine();
  app.scr().ShowCursor(false);
  Put(app, 23, 10, Blanks(kCols - 9), Pair::Normal);
  const std::size_t b = typed.find_first_not_of(' ');
  // A line of blanks counts as ENTER alone: the port, the settings file and row 22 stay as they
  // are.
  if (b == std::string::npos) return;
  // Typed in the screen's code page; names on the disk are UTF-8.
  const std::string destination = Cp437ToUtf8(typed.substr(b, typed.find_last_not_of(' ') - b + 1));
  // chosenPrinter holds the port and app.printer only points to it. The two lines belong together:
  // between them app.printer may still point to the port that was just replaced.
  app.chosenPrinter = MakePrinterPort(destination);
  app.printer = app.chosenPrinter.get();
  if (app.files != nullptr) app.files->SavePrinter(destination);
  // The new destination may be shorter than the old one, whose end would otherwise stay on the
  // row.
  Put(app, 22, 10, Blanks(kCols - 9), Pair::Normal);
  ShowPrinterDestination(app);
}

}  // namespace

// The type, or D for the destination (the type stays as it was).
void SetPrinterType(App& app) {
  ShowWhereKeptLines(app);
  ShowPrinterDestination(app);
  Put(app, 23, 10, "D and ENTER at the prompt change where reports go.", Pair::Normal);
  // The literal is split after each \x11 because a hex escape takes in every hex digit that
  // follows: "\x110" would be read as one character, not as the marker and a 0.
  const std::optional<double> v = AskNumberOr(app, 18, 10,
                                              "ENTER \x11"
                                              "0\x10 EPSON LQ-2500  \x11"
                                              "1\x10 IBM PROPRINTER  "
                                              "\x11"
                                              "2\x10 LASERJET ",
                                              'D');
  if (v) {
    // The number is not checked against the list here; a whole number such as 7 is stored as
    // typed, and a fraction becomes -1.
    app.settings.PrinterType = WholeSetting(*v, true);
  } else {
    AskPrinterDestination(app);
  }
  Put(app, 18, 15, Blanks(61), Pair::Warning);
  SelectPair(app, Pair::Normal);
}

void ShowAbout(App& app) {
  for (const auto& page : kAboutPages) {
    SelectPair(app, Pair::Normal);
    app.scr().ShowCursor(false);
    app.scr().Clear();
    int row = 3;
    for (const char* line : page) {
      if (line == nullptr) break;
      // Marks are told from text here, and each takes one row like any other line. Paths start at
      // column 5, a little to the right of the text at column 3.
      if (line == kHere) {
        Put(app, row, 5, NameForScreen(DiskOf(app).Where()));
      } else if (line == kSettingsFile || line == kStateFolder || line == kReportsGo) {
        Put(app, row, 5, AboutPath(app, line).substr(0, kCols - 4));
      } else {
        Put(app, row, 3, line);
      }
      ++row;
    }
    Put(app, 23, 1, "                              press ENTER to continue");
    app.con.WaitKey();
    app.scr().Clear();
  }
}

}  // namespace mv

// morvaldeen: the estimator on the terminal it is started in, or, with
// --print or --show, one saved worksheet printed or shown without one.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "reports/printer_port.h"
#include "shell/failure.h"
#include "shell/terminal_console.h"
#include "state/app.h"
#include "storage/sheet_lock.h"
#include "storage/user_files.h"

namespace {

constexpr const char* kVersion = "MORVALDEEN 1.46 Rev.1093";

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: morvaldeen [--printer DEST]\n"
      "       morvaldeen --print S|B|W|A|C FILE.net [--printer DEST]\n"
      "       morvaldeen --show FILE.net\n"
      "       morvaldeen --help | --version\n"
      "\n"
      "Estimates the money side of a home sale: the seller's net proceeds, the\n"
      "buyer's cash at closing and the monthly payment. Runs full-screen in a\n"
      "terminal of at least 80 columns by 25 rows and keeps worksheets as .net\n"
      "files in the current directory. On the worksheet, P prints a report and\n"
      "V shows it page by page first.\n"
      "\n"
      "  --printer DEST  where printed reports go (also MORVALDEEN_PRINTER;\n"
      "                  the option wins). DEST is one of:\n"
      "                    a printer device, such as /dev/usb/lp0 or /dev/lp0;\n"
      "                    a file, appended to, one report after another;\n"
      "                    |COMMAND, run by the shell with each report on its\n"
      "                    input, e.g. '|lp -d QUEUE -o raw -';\n"
      "                    pdf:FILE, each report laid out as a PDF on Letter pages;\n"
      "                    text:FILE, each report as UTF-8 text, printer codes out\n"
      "                    and form feeds kept;\n"
      "                    csv:FILE, each report's figures as a CSV table.\n"
      "                  In FILE, %n stands for the worksheet's file name without\n"
      "                  .net, %s for the report (seller, buyer, fha, schedule,\n"
      "                  compare) and %d for the date and time (20261224-103500),\n"
      "                  e.g. pdf:~/Estimates/%n-%s.pdf (~/ is the home folder); a\n"
      "                  name taken in the same second gets -2, -3 ..., and\n"
      "                  without a pattern each report replaces the file. FILE\n"
      "                  may be |COMMAND (e.g. 'pdf:|lp -d office') or, with\n"
      "                  --print, - for standard output.\n"
      "                  Else the settings file's printer line; by default the\n"
      "                  file morvaldeen.prn in the current directory.\n"
      "  --print R FILE.net\n"
      "                  print one report of a saved worksheet, dated today, and\n"
      "                  exit, with no terminal: R is S (the seller's estimate),\n"
      "                  B (the buyer's), W (the FHA worksheet), A (the\n"
      "                  amortization schedule of its loan) or C (the side-by-side\n"
      "                  comparison of its versions, kept in FILE.cmp beside it).\n"
      "                  The bytes are those the same report gets printed from\n"
      "                  the worksheet. A missing or damaged file, a comparison\n"
      "                  with no versions or a failing destination exits with\n"
      "                  status 1 and one line on standard error, and nothing is\n"
      "                  printed.\n"
      "  --show FILE.net\n"
      "                  write the worksheet's 25 screen rows as UTF-8 text to\n"
      "                  standard output and exit, with no terminal\n"
      "  --help          show this text and exit\n"
      "  --version       show the version and exit\n"
      "\n"
      "Settings (title rates, printer type, colours, printer = DEST) are kept in\n"
      "$XDG_CONFIG_HOME/morvaldeen/settings (~/.config/morvaldeen/settings); an\n"
      "unsaved worksheet is kept in $XDG_STATE_HOME/morvaldeen/\n"
      "(~/.local/state/morvaldeen/) and offered at the next start.\n",
      out);
}

// A command line the program cannot take: the fault in one line, and where
// to read more.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "morvaldeen: %s\nTry 'morvaldeen --help'\n", message.c_str());
  return 2;
}

struct Options {
  std::optional<std::string> printer;
  char report = 0;  // --print: S, B, W, A or C
  std::optional<std::string> file;
  bool show = false;
};

// The value of an option given as "--name VALUE" or "--name=VALUE"; i moves
// past what was taken. nullopt when the argument is not that option.
std::optional<std::string> OptionValue(int argc, char** argv, int& i, const std::string& name,
                                       bool& missing) {
  const std::string arg = argv[i];
  if (arg == name) {
    if (i + 1 >= argc) {
      // An empty string, not nullopt: the argument was this option, so the caller must enter its
      // branch and name what is missing instead of going on to "unknown option".
      missing = true;
      return std::string();
    }
    // The next argument is taken whatever it looks like: in "--printer --show" the destination is
    // "--show". i stops on the value, and the loop's own ++i then moves past it.
    return std::string(argv[++i]);
  }
  // The "=" is part of the comparison, so "--printer=x" is not mistaken for "--print".
  // "--printer=" gives an empty value with missing still false, so a caller that needs text has to
  // test for that as well.
  if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      PrintUsage(stdout);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::puts(kVersion);
      return 0;
    }
    if (arg == "--help" || arg == "-h" || arg == "--version")
      return UsageError(arg + " takes no other arguments");
    bool missing = false;
    if (auto dest = OptionValue(argc, argv, i, "--printer", missing)) {
      if (o.printer) return UsageError("--printer given twice");
      if (missing || dest->empty()) return UsageError("--printer needs a destination");
      o.printer = std::move(dest);
    } else if (auto report = OptionValue(argc, argv, i, "--print", missing)) {
      const char r = report->size() == 1
                         ? static_cast<char>(std::toupper(static_cast<unsigned char>((*report)[0])))
                         : '\0';
      if (o.report != 0 || o.show) return UsageError("--print and --show take one worksheet");
      if (missing || (r != 'S' && r != 'B' && r != 'W' && r != 'A' && r != 'C'))
        return UsageError("--print needs S, B, W, A or C and a FILE.net");
      if (i + 1 >= argc) return UsageError("--print needs a FILE.net");
      o.report = r;
      o.file = argv[++i];
    } else if (auto file = OptionValue(argc, argv, i, "--show", missing)) {
      if (o.report != 0 || o.show) return UsageError("--print and --show take one worksheet");
      if (missing) return UsageError("--show needs a FILE.net");
      o.show = true;
      o.file = std::move(file);
    } else {
      return UsageError("unknown option '" + arg + "'");
    }
  }

  mv::UserFiles files(mv::FoldersFromEnvironment());
  // Let go of when the program ends, whatever way it ends.
  mv::SheetLock sheetLock;
  const mv::Settings& settings = files.StartSettings();
  // Without a terminal the notes row 24 would show (a damaged settings
  // line) go to standard error, and the work goes on.
  if (o.show || o.report != 0)
    for (const std::string& note : files.TakeNotes())
      std::fprintf(stderr, "morvaldeen: %s\n", note.c_str());
  std::string failure;
  if (o.show) {
    const int status = mv::ShowSavedWorksheet(*o.file, settings, stdout, failure);
    std::fputs(failure.c_str(), stderr);
    return status;
  }

  // The settings file's printer line comes after the option and the
  // environment.
  const char* environment = std::getenv(mv::kPrinterEnvironment);
  if ((environment == nullptr || *environment == '\0') && files.Printer())
    environment = files.Printer()->c_str();
  const std::unique_ptr<mv::PrinterPort> port = mv::MakePrinterPort(
      mv::ChoosePrinterDestination(o.printer ? o.printer->c_str() : nullptr, environment),
      o.report != 0);
  if (o.report != 0) {
    const int status = mv::PrintSavedWorksheet(o.report, *o.file, *port, settings, failure);
    std::fputs(failure.c_str(), stderr);
    return status;
  }

  try {
    mv::TerminalConsole console;
    mv::App app(console);
    app.printer = port.get();
    app.files = &files;
    app.lock = &sheetLock;
    mv::StartUp(app);
  } catch (const mv::ProgramEnd& end) {
    // A stop signal: the console has handed the terminal back. The status
    // says so (128 + the signal, as shells report it), so that a calling
    // script can tell a kill from a quit.
    if (end.signal != 0) {
      std::fflush(nullptr);
      return 128 + end.signal;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "morvaldeen: %s\n", e.what());
    return 1;
  } catch (...) {
    // Caught so that the console's destructor gives the terminal back.
    std::fputs("morvaldeen: stopped by an unexpected failure\n", stderr);
    return 1;
  }
  return 0;
}

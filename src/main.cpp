// morvaldeen: the estimator on the terminal it is started in.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/main_menu.h"
#include "files/user_files.h"
#include "reports/printer_port.h"
#include "shell/failure.h"
#include "shell/terminal_console.h"

namespace {

constexpr const char* kVersion = "MORVALDEEN 1.46 Rev.1093";

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: morvaldeen [--printer DEST] | --help | --version\n"
      "\n"
      "Estimates the money side of a home sale: the seller's net proceeds, the\n"
      "buyer's cash at closing and the monthly payment. Runs full-screen in a\n"
      "terminal of at least 80 columns by 25 rows and keeps worksheets as .net\n"
      "files in the current directory.\n"
      "\n"
      "  --printer DEST  where printed reports go (also MORVALDEEN_PRINTER;\n"
      "                  the option wins). DEST is one of:\n"
      "                    a printer device, such as /dev/usb/lp0 or /dev/lp0;\n"
      "                    a file, appended to, one report after another;\n"
      "                    |COMMAND, run by the shell with each report on its\n"
      "                    input, e.g. '|lp -d QUEUE -o raw -';\n"
      "                    pdf:FILE, each report laid out as a PDF on Letter pages;\n"
      "                    text:FILE, each report as UTF-8 text, printer codes out\n"
      "                    and form feeds kept.\n"
      "                  In FILE, %s stands for the report (seller, buyer, fha,\n"
      "                  schedule) and %d for the date and time (20261224-103500);\n"
      "                  without them each report replaces the file.\n"
      "                  Else the settings file's printer line; by default the\n"
      "                  file morvaldeen.prn in the current directory.\n"
      "  --help          show this text and exit\n"
      "  --version       show the version and exit\n"
      "\n"
      "Settings (title rates, printer type, colours, printer = DEST) are kept in\n"
      "$XDG_CONFIG_HOME/morvaldeen/settings (~/.config/morvaldeen/settings); an\n"
      "unsaved worksheet is kept in $XDG_STATE_HOME/morvaldeen/\n"
      "(~/.local/state/morvaldeen/) and offered at the next start.\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> printer;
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
    if (arg == "--printer" && i + 1 < argc && !printer) {
      printer = argv[++i];
    } else if (arg.rfind("--printer=", 0) == 0 && !printer) {
      printer = arg.substr(10);
    } else {
      if (arg == "--printer" || arg.rfind("--printer=", 0) == 0)
        std::fputs(printer ? "morvaldeen: --printer given twice\n"
                           : "morvaldeen: --printer needs a destination\n",
                   stderr);
      else
        std::fprintf(stderr, "morvaldeen: unknown option '%s'\n", argv[i]);
      PrintUsage(stderr);
      return 2;
    }
  }
  if (printer && printer->empty()) {
    std::fputs("morvaldeen: --printer needs a destination\n", stderr);
    return 2;
  }
  mv::UserFiles files(mv::FoldersFromEnvironment());
  const char* environment = std::getenv(mv::kPrinterEnvironment);
  if ((environment == nullptr || *environment == '\0') && files.Printer())
    environment = files.Printer()->c_str();
  const std::unique_ptr<mv::PrinterPort> port = mv::MakePrinterPort(
      mv::ChoosePrinterDestination(printer ? printer->c_str() : nullptr, environment));

  try {
    mv::TerminalConsole console;
    mv::App app(console);
    app.printer = port.get();
    app.files = &files;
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

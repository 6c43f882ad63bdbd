// morvaldeen: the estimator on the terminal it is started in.
#include <cstdio>
#include <exception>
#include <string>

#include "shell/app.h"
#include "shell/failure.h"
#include "shell/main_menu.h"
#include "shell/terminal_console.h"

namespace {

constexpr const char* kVersion = "MORVALDEEN 1.46 Rev.1093";

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: morvaldeen [--help | --version]\n"
      "\n"
      "Estimates the money side of a home sale: the seller's net proceeds, the\n"
      "buyer's cash at closing and the monthly payment. Runs full-screen in a\n"
      "terminal of at least 80 columns by 25 rows and keeps worksheets as .net\n"
      "files in the current directory.\n"
      "\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      PrintUsage(stdout);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::puts(kVersion);
      return 0;
    }
    if (argc == 2)
      std::fprintf(stderr, "morvaldeen: unknown option '%s'\n", argv[1]);
    else
      std::fputs("morvaldeen: too many arguments\n", stderr);
    PrintUsage(stderr);
    return 2;
  }

  try {
    mv::TerminalConsole console;
    mv::App app(console);
    mv::StartUp(app);
  } catch (const mv::ProgramEnd&) {
    // A stop signal: the console has handed the terminal back.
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

// Run-time failures. They are thrown where they happen and caught only by
// the one trap around the main-menu action (HandleRunTimeFailure).
#pragma once

#include <stdexcept>
#include <string>

namespace mv {

enum class FailureKind { FileNotFound, Other };

struct Failure : std::runtime_error {
  Failure(FailureKind k, const std::string& what) : std::runtime_error(what), kind(k) {}
  FailureKind kind;
};

// A file or a directory listing that does not exist or matches nothing.
struct FileNotFound : Failure {
  explicit FileNotFound(const std::string& what) : Failure(FailureKind::FileNotFound, what) {}
};

// Anything else: overflow, division by zero, a printer or disk fault.
struct RunTimeFailure : Failure {
  explicit RunTimeFailure(const std::string& what) : Failure(FailureKind::Other, what) {}
};

// Not failures: these end the whole run. They are deliberately not
// std::exceptions so that nothing catches them by accident.
struct ScriptEnded {};  // the test console has no keys left
// The terminal asked the program to stop: a signal (its number), or 0 when
// the terminal went away without one. Every stop goes this way, so work to
// be kept before the terminal is handed back has one place to be done.
struct ProgramEnd {
  int signal = 0;
};

}  // namespace mv

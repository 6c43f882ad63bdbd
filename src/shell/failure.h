// Run-time failures. They are thrown where they happen and caught only by
// the one trap around the main-menu action (HandleRunTimeFailure).
#pragma once

#include <stdexcept>
#include <string>

namespace mv {

enum class FailureKind { FileNotFound, Other };

struct Failure : std::runtime_error {
  Failure(FailureKind k, const std::string& what, bool told = false)
      : std::runtime_error(what), kind(k), told(told) {}
  FailureKind kind;
  // what() is a line for the user, shown under the trap's message: it names
  // the file or the printer and the cause in plain words.
  bool told;
};

// A file or a directory listing that does not exist or matches nothing.
struct FileNotFound : Failure {
  explicit FileNotFound(const std::string& what) : Failure(FailureKind::FileNotFound, what, true) {}
};

// Anything else: overflow, division by zero, a printer or disk fault.
struct RunTimeFailure : Failure {
  explicit RunTimeFailure(const std::string& what, bool told = false)
      : Failure(FailureKind::Other, what, told) {}
};

// A file or printing failure, told to the user in what() (see Failure).
struct IoFailure : RunTimeFailure {
  explicit IoFailure(const std::string& what) : RunTimeFailure(what, true) {}
};

// What a failed system call's error means, in the plain words of the line
// under the trap's message ("the disk is full").
std::string ErrorWords(int err);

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

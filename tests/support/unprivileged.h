// Processes for the file tests: a step run as a user who is not root (root
// may write any file, so under root the step runs in a child that drops to
// nobody), and the id of a program that has ended.
#pragma once

#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace mv::test {

inline constexpr uid_t kNobody = 65534;

// The step's answer; "the child failed" when the child could not say it.
// The files the step touches must let nobody in.
inline std::string AsUnprivileged(const std::function<std::string()>& step) {
  if (::geteuid() != 0) return step();
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string said = "could not drop to nobody";
    // Dumpable again, so that the child reaches its own /proc/self (and so
    // /dev/stdout) as any program of that user does.
    if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
        ::prctl(PR_SET_DUMPABLE, 1) == 0)
      said = step();
    const ssize_t n = ::write(out[1], said.data(), said.size());
    ::_exit(n == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(out[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "the child failed";
}

// The process id of a program that has ended.
inline pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace mv::test

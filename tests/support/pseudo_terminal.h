// The program's side of a pseudo-terminal as standard input and output, for
// running the real terminal console in-process, with a thread that reads
// (and drops) whatever the console sends.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace mv::test {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    std::fflush(stdout);
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    drain_ = std::thread([this] {
      char buf[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) bytes_ += n;
        std::FILE* copy = copy_;
        if (n > 0 && copy) std::fwrite(buf, 1, static_cast<size_t>(n), copy);
      }
    });
  }
  ~PseudoTerminal() {
    std::fflush(stdout);
    dup2(savedIn_, STDIN_FILENO);
    dup2(savedOut_, STDOUT_FILENO);
    HangUp();
    if (copy_) std::fclose(copy_.load());
    close(savedIn_);
    close(savedOut_);
    close(slave_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Bytes the console has sent so far (waits until the output has settled).
  long Sent() const {
    long last = -1;
    while (last != bytes_) {
      last = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
  }
  // From now on every byte sent is appended to the file at path too (once
  // the output has settled).
  void CopyTo(const char* path) {
    Sent();
    copy_ = std::fopen(path, "ab");
  }
  // The terminal's end goes away, as when its window is closed: the
  // program's side reads end of input (EIO) and no signal comes with it.
  void HangUp() {
    if (master_ < 0) return;
    stop_ = true;
    drain_.join();
    close(master_);
    master_ = -1;
  }
  // Keys typed at the terminal.
  void Type(const std::string& keys) const {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  }

 private:
  int master_ = -1, slave_ = -1, savedIn_ = -1, savedOut_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<long> bytes_{0};
  std::atomic<std::FILE*> copy_{nullptr};
  std::thread drain_;
};

}  // namespace mv::test

#include "reports/printer_port.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "reports/document_port.h"
#include "shell/failure.h"

extern char** environ;

namespace mv {
namespace {

constexpr std::uint8_t kReady = 0x90;    // not busy, selected
constexpr std::uint8_t kIoError = 0x08;  // what a device we cannot reach reports
constexpr unsigned kLpMajor = 6;
constexpr unsigned kUsbLpMajor = 180;
constexpr std::size_t kFlushAt = 16384;

// How often a report that waits on its destination looks for ESC.
constexpr int kWaitMs = 50;

bool IsCommand(const std::string& destination) {
  return !destination.empty() && destination[0] == '|';
}

// A name under /dev is a device: a printer that is unplugged is not ready,
// and no spool file is ever made in its place.
bool IsDevicePath(const std::string& destination) {
  return destination.rfind("/dev/", 0) == 0;
}

// The major number of a character device, or 0 for anything else.
unsigned DeviceMajor(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return 0;
  return major(st.st_rdev);
}

}  // namespace

std::uint8_t PcStatusFromLp(int lpStatus) {
  return static_cast<std::uint8_t>(((lpStatus & 0xFF) ^ 0x48) & 0xF8);
}

std::uint8_t PcStatusFromUsb(int usbStatus) {
  return static_cast<std::uint8_t>((((usbStatus & 0xFF) ^ 0x08) & 0x38) | 0x80);
}

DestinationPort::DestinationPort(std::string destination) : destination_(std::move(destination)) {}

DestinationPort::~DestinationPort() {
  Release();
}

void DestinationPort::Fail(const std::string& why) {
  throw IoFailure("Cannot print to " + destination_ + ": " + why);
}

bool DestinationPort::GiveUp() {
  try {
    if (!cancelled_ && giveUp_ && giveUp_()) cancelled_ = true;
  } catch (...) {
    // The look at the keyboard found the program stopped: the report goes
    // no further, and its command (the whole process group) ends now.
    Release();
    throw;
  }
  return cancelled_;
}

std::uint8_t DestinationPort::Status() {
  if (IsCommand(destination_)) return kReady;
  if (IsDevicePath(destination_) && ::access(destination_.c_str(), F_OK) != 0) return kIoError;
  const unsigned dev = DeviceMajor(destination_);
  if (dev != kLpMajor && dev != kUsbLpMajor) return kReady;  // a file, a FIFO, another device
  const int fd = ::open(destination_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return kIoError;  // missing, busy or not ours: not ready
  int raw = 0;
  std::uint8_t status = kReady;
  if (::ioctl(fd, LPGETSTATUS, &raw) == 0)
    status = dev == kLpMajor ? PcStatusFromLp(raw) : PcStatusFromUsb(raw);
  else if (errno != ENOTTY && errno != EINVAL)
    status = kIoError;
  ::close(fd);
  return status;
}

void DestinationPort::OpenDestination() {
  buffer_.clear();
  cancelled_ = false;
  fileStart_ = -1;
  if (IsCommand(destination_)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) Fail(ErrorWords(errno));
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The report is the command's input; what it says would garble the
    // screen, so its output goes nowhere. It gets the default signal
    // handling back, and a process group of its own so that a command that
    // hangs can be ended whole.
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    const std::string command = destination_.substr(1);
    char sh[] = "/bin/sh", dashC[] = "-c";
    char* argv[] = {sh, dashC, const_cast<char*>(command.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[0]);
    if (rc != 0) {
      ::close(fds[1]);
      Fail("the command could not be started: " + ErrorWords(rc));
    }
    child_ = pid;
    fd_ = fds[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return;
  }
  // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting,
  // and a stalled device is noticed by the write loop.
  // A file the report makes is made only when it is missing, so that a
  // report that fails takes it away again.
  const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  created_ = false;
  fd_ = ::open(destination_.c_str(), flags);
  if (fd_ < 0 && errno == ENOENT && !IsDevicePath(destination_)) {
    fd_ = ::open(destination_.c_str(), flags | O_CREAT | O_EXCL, 0666);
    created_ = fd_ >= 0;
    if (fd_ < 0 && errno == EEXIST) fd_ = ::open(destination_.c_str(), flags);
  }
  if (fd_ < 0) Fail(ErrorWords(errno));
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) fileStart_ = st.st_size;
  // The parallel port driver retries for ever on a printer error unless
  // told to give up and report it.
  if (DeviceMajor(destination_) == kLpMajor) ::ioctl(fd_, LPABORT, 1);
}

void DestinationPort::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0 && child_ < 0) OpenDestination();
  if (cancelled_) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) Flush();
}

void DestinationPort::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      const int error = errno;
      buffer_.clear();
      Fail(error == EPIPE ? "the command stopped reading" : ErrorWords(error));
    }
    // The destination takes nothing now: wait for it as long as it takes,
    // unless the user gives the report up.
    if (GiveUp()) break;
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, kWaitMs);
  }
  buffer_.clear();
}

void DestinationPort::Close() {
  if (fd_ < 0 && child_ < 0) return;
  if (cancelled_) {
    Release();
    return;
  }
  if (fd_ >= 0) {
    Flush();
    if (cancelled_) {
      Release();
      return;
    }
    const int rc = ::close(fd_);
    const int error = errno;
    fd_ = -1;
    if (rc != 0 && error != EINTR) {
      Release();
      Fail(ErrorWords(error));
    }
    fileStart_ = -1;  // the report is in the file whole
    created_ = false;
  }
  if (child_ >= 0) {
    int status = 0;
    if (!WaitForCommand(status)) return;  // given up while the command ran on
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (WIFEXITED(status))
        Fail("the command ended with status " + std::to_string(WEXITSTATUS(status)));
      Fail("the command was stopped by a signal");
    }
  }
}

// Waits for the command to end; false when the report was given up first,
// and the command has been ended. A stop while it waits ends the command
// and goes on up.
bool DestinationPort::WaitForCommand(int& status) {
  for (;;) {
    const pid_t r = ::waitpid(child_, &status, WNOHANG);
    if (r == child_ || (r < 0 && errno != EINTR)) {
      child_ = -1;
      return r > 0;
    }
    if (r == 0 && GiveUp()) {
      ::kill(-child_, SIGKILL);
      while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
      }
      child_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(r == 0 && giveUp_ ? kWaitMs / 10 : 2));
  }
}

// Lets go of a report that did not get through whole: a file loses what of
// it was written (one the report made goes), a command is ended.
void DestinationPort::Release() noexcept {
  buffer_.clear();
  if (fileStart_ >= 0 && created_) {
    (void)::unlink(destination_.c_str());
  } else if (fileStart_ >= 0) {
    // Letting go never fails: a file that cannot be cut back keeps the part.
    const int cut =
        fd_ >= 0 ? ::ftruncate(fd_, fileStart_) : ::truncate(destination_.c_str(), fileStart_);
    (void)cut;
  }
  fileStart_ = -1;
  created_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ >= 0) {
    ::kill(-child_, SIGKILL);
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }
}

void DestinationPort::Abandon() noexcept {
  Release();
  cancelled_ = false;
}

std::string ChoosePrinterDestination(const char* option, const char* environment) {
  if (option != nullptr) return option;
  if (environment != nullptr && *environment != '\0') return environment;
  return kDefaultPrinterDestination;
}

std::string ExpandHome(const std::string& path) {
  if (path.rfind("~/", 0) != 0) return path;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw != nullptr ? pw->pw_dir : nullptr;
  }
  if (home == nullptr || *home == '\0') return path;
  std::string out(home);
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out + path.substr(1);
}

std::unique_ptr<PrinterPort> MakePrinterPort(const std::string& destination, bool standardOutput) {
  ::signal(SIGPIPE, SIG_IGN);
  DocumentFormat format{};
  std::string pattern;
  if (ParseDocumentDestination(destination, format, pattern)) {
    auto port = std::make_unique<DocumentPort>(format, pattern);
    if (standardOutput) port->UseStandardOutput(STDOUT_FILENO);
    return port;
  }
  return std::make_unique<DestinationPort>(ExpandHome(destination));
}

}  // namespace mv

#include "storage/sheet_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "shell/failure.h"

namespace mv {

namespace {

constexpr std::string_view kFields[] = {"user=", "host=", "pid=", "since="};

std::optional<long long> Whole(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A new file of the folder holding text, made with O_EXCL; its name, or ""
// when none could be made. The name is one the folder's tidying knows as a
// temporary file of this process.
// The lock as text in place of the one that stands at lock, whole: false
// when that cannot be done.
bool ReplaceLock(Disk& disk, const std::string& lock, std::string_view text) {
  for (int n = 1000; n < 1100; ++n) {
    const std::string temp = TempFileName(n);
    const int fd = disk.Open(temp, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    disk.Fchmod(fd, 0644);
    return PutInPlace(disk, fd, temp, lock, text, Durability::Unsynced) == 0;
  }
  return false;
}

}  // namespace

std::string LockFileName(const std::string& name) {
  return "." + name + ".lock";
}

std::string WriteLockText(const LockHolder& h) {
  return std::string(kFields[0]) + h.user + "\n" + std::string(kFields[1]) + h.host + "\n" +
         std::string(kFields[2]) + std::to_string(h.pid) + "\n" + std::string(kFields[3]) +
         std::to_string(static_cast<long long>(h.since)) + "\n";
}

std::optional<LockHolder> ReadLockText(std::string_view text) {
  std::string_view values[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || !text.starts_with(kFields[i])) return std::nullopt;
    values[i] = text.substr(kFields[i].size(), end - kFields[i].size());
    text.remove_prefix(end + 1);
  }
  const auto pid = Whole(values[2]), since = Whole(values[3]);
  if (!text.empty() || values[1].empty() || !pid || *pid <= 0 || !since) return std::nullopt;
  return LockHolder{std::string(values[0]), std::string(values[1]), static_cast<long>(*pid),
                    static_cast<std::time_t>(*since)};
}

bool LockIsLive(const LockHolder& h, const std::string& thisHost, std::time_t now, int lockHours,
                bool (*running)(long pid)) {
  if (h.host == thisHost) return running(h.pid);
  // A lock from a clock ahead of this one is young, not old.
  return now - h.since < static_cast<std::time_t>(lockHours) * 3600;
}

bool ProcessRuns(long pid) {
  // EPERM: a process of another user.
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

LockHolder ThisProgram() {
  LockHolder h;
  if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr)
    h.user = pw->pw_name;
  if (h.user.empty())
    if (const char* user = std::getenv("LOGNAME"); user != nullptr) h.user = user;
  if (h.user.empty()) h.user = std::to_string(::geteuid());
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) h.host = host;
  if (h.host.empty()) h.host = "localhost";
  // Neither may break a line of the lock file.
  for (std::string* s : {&h.user, &h.host})
    for (char& c : *s)
      if (c == '\n' || c == '\r') c = '?';
  h.pid = static_cast<long>(::getpid());
  h.since = std::time(nullptr);
  return h;
}

std::optional<LockHolder> SheetLock::ReadLock(Disk& disk, const std::string& lock,
                                              bool* unreadable) {
  // A lock just made may not hold its text yet: one more look a moment later.
  for (int look = 0; look < 2; ++look) {
    try {
      if (auto h = ReadLockText(ReadWholeFile(disk, lock))) return h;
    } catch (const FileNotFound&) {
      return std::nullopt;
    } catch (const Failure&) {
      if (unreadable != nullptr) *unreadable = true;
      return std::nullopt;
    }
    if (look == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

LockHolder& SheetLock::Self() {
  if (!known_) self_ = ThisProgram();
  known_ = true;
  return self_;
}

std::optional<LockHolder> SheetLock::HeldElsewhere(Disk& disk, const std::string& name,
                                                   int lockHours) {
  const std::optional<LockHolder> h = ReadLock(disk, LockFileName(name));
  if (!h || Ours(*h) || !LockIsLive(*h, Self().host, std::time(nullptr), lockHours, ProcessRuns))
    return std::nullopt;
  return h;
}

bool SheetLock::Hold(Disk& disk, const std::string& name, int lockHours) {
  if (disk_ == &disk && held_ == name) return true;
  Release();
  const std::string lock = LockFileName(name);
  Self().since = std::time(nullptr);
  const std::string text = WriteLockText(self_);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = disk.Open(lock, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      // Readable by every program that may open the file, whatever the umask.
      disk.Fchmod(fd, 0644);
      const bool written = WriteAll(disk, fd, text) == 0;
      if (disk.Close(fd) != 0 || !written) {
        disk.Unlink(lock);
        return false;
      }
      disk_ = &disk;
      held_ = name;
      return true;
    }
    // A folder that refuses the file (read-only, a name too long): no lock.
    if (errno != EEXIST) return false;
    struct stat st {};
    if (disk.Lstat(lock, &st) != 0) continue;  // gone meanwhile: make it again
    bool unreadable = false;
    const std::optional<LockHolder> h = ReadLock(disk, lock, &unreadable);
    // A lock that may not be read cannot be judged: it is left alone.
    if (unreadable) return false;
    if (h && !Ours(*h) && LockIsLive(*h, Self().host, std::time(nullptr), lockHours, ProcessRuns))
      return false;
    // Stale, damaged or this program's own: replaced whole, so that the
    // name never stands empty for another program to take.
    if (!ReplaceLock(disk, lock, text)) return false;
    // Two programs taking over at once: the last rename wins.
    const std::optional<LockHolder> now = ReadLock(disk, lock);
    if (!now || !(*now == self_)) return false;
    disk_ = &disk;
    held_ = name;
    return true;
  }
  return false;
}

void SheetLock::Release() {
  if (disk_ == nullptr) return;
  const std::string lock = LockFileName(held_);
  // Taken over by another program meanwhile (it found this one stale): its
  // lock stays.
  if (const std::optional<LockHolder> h = ReadLock(*disk_, lock); h && Ours(*h))
    disk_->Unlink(lock);
  disk_ = nullptr;
  held_.clear();
}

}  // namespace mv

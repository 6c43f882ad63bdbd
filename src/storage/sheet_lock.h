// Who has a net sheet file open: while a worksheet from NAME.net is on the
// worksheet screen, the program holds the lock file .NAME.net.lock beside
// it, naming the user, the host, the process and the time. Made with
// O_EXCL and replaced by rename only, so that it works on network shares
// where flock does not. A lock never keeps a file from being opened: it
// only tells the next program who else has it.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "storage/disk.h"

namespace mv {

struct LockHolder {
  std::string user, host;
  long pid = 0;
  std::time_t since = 0;
  bool operator==(const LockHolder&) const = default;
};

// The lock file's name for a file of the folder.
std::string LockFileName(const std::string& name);

// The lock file's text, and the holder it names (nullopt for a damaged one).
std::string WriteLockText(const LockHolder& h);
std::optional<LockHolder> ReadLockText(std::string_view text);

// Whether the program a lock names may still be running: on this host,
// while its process runs; on another host, until the lock is lockHours old.
bool LockIsLive(const LockHolder& h, const std::string& thisHost, std::time_t now, int lockHours,
                bool (*running)(long pid));
// Whether a process of this host runs.
bool ProcessRuns(long pid);

// This user, host and process.
LockHolder ThisProgram();

class SheetLock {
 public:
  // This program, found out at the first lock it reads or makes: a start
  // that opens no worksheet asks nothing of the user database.
  SheetLock() = default;
  explicit SheetLock(LockHolder self) : self_(std::move(self)), known_(true) {}
  ~SheetLock() { Release(); }
  SheetLock(const SheetLock&) = delete;
  SheetLock& operator=(const SheetLock&) = delete;

  // The running program other than this one that holds the file's lock.
  std::optional<LockHolder> HeldElsewhere(Disk& disk, const std::string& name, int lockHours);
  // Holds the file's lock, letting go of any other first: a missing lock
  // is made, a stale one or one of this program's taken over; another
  // running program's lock, or a folder that refuses one, leaves this
  // program holding none. True when it holds the lock.
  bool Hold(Disk& disk, const std::string& name, int lockHours);
  // Lets go of the lock held: the file goes when it is still this one's.
  void Release();
  // The file whose lock is held; "" for none.
  const std::string& Held() const { return held_; }

 private:
  LockHolder& Self();
  bool Ours(const LockHolder& h) { return h.host == Self().host && h.pid == Self().pid; }
  // The holder a lock file names; nullopt for none or a damaged one, with
  // unreadable set when the file is there but may not be read.
  std::optional<LockHolder> ReadLock(Disk& disk, const std::string& lock,
                                     bool* unreadable = nullptr);

  LockHolder self_;
  bool known_ = false;  // self_ found out
  Disk* disk_ = nullptr;
  std::string held_;
};

}  // namespace mv

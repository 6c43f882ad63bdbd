#include "storage/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <string_view>

#include "shell/failure.h"
#include "shell/screen.h"

namespace mv {

namespace {

// A net sheet file is a few kilobytes; nothing near this is one.
constexpr std::size_t kMaxFileSize = 1 << 20;
// Links followed before a save gives up, as the kernel does.
constexpr int kMostLinks = 40;
constexpr std::string_view kTempStart = ".morvaldeen-", kTempEnd = ".tmp";
// How old a leftover on a network share must be before it is taken for a
// stopped program's: far longer than any write, and than the minutes by
// which the hosts' clocks may differ.
constexpr std::time_t kLeftoverAge = 3600;

std::string Cause(int err) {
  return err == EIO ? "the disk reported an error" : ErrorWords(err);
}

[[noreturn]] void Fail(const std::string& what, int err) {
  throw IoFailure(what + ": " + Cause(err));
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The process id in the name of a save's temporary file, or 0.
pid_t TempFileOwner(std::string_view name) {
  if (!name.starts_with(kTempStart) || !name.ends_with(kTempEnd)) return 0;
  name.remove_prefix(kTempStart.size());
  name.remove_suffix(kTempEnd.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  long pid = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i == dash) continue;
    if (name[i] < '0' || name[i] > '9') return 0;
    if (i < dash && (pid = pid * 10 + (name[i] - '0')) > INT_MAX) return 0;
  }
  return static_cast<pid_t>(pid);
}

}  // namespace

int Disk::Open(const std::string& name, int flags, mode_t mode) {
  return ::open(Path(name).c_str(), flags | O_CLOEXEC, mode);
}
ssize_t Disk::Write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}
ssize_t Disk::Read(int fd, char* data, std::size_t size) {
  return ::read(fd, data, size);
}
int Disk::Fsync(int fd) {
  return ::fsync(fd);
}
int Disk::Fchmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}
int Disk::Close(int fd) {
  return ::close(fd);
}
int Disk::Rename(const std::string& from, const std::string& to) {
  return ::rename(Path(from).c_str(), Path(to).c_str());
}
int Disk::Unlink(const std::string& name) {
  return ::unlink(Path(name).c_str());
}
int Disk::Fchown(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}
int Disk::Lstat(const std::string& name, struct stat* st) {
  return ::lstat(Path(name).c_str(), st);
}
int Disk::Stat(const std::string& name, struct stat* st) {
  return ::stat(Path(name).c_str(), st);
}
int Disk::Access(const std::string& name, int mode) {
  return ::faccessat(AT_FDCWD, Path(name).c_str(), mode, AT_EACCESS);
}
int Disk::ReadLink(const std::string& name, std::string& target) {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink(Path(name).c_str(), buf, sizeof buf);
  if (n < 0) return -1;
  if (static_cast<std::size_t>(n) == sizeof buf) {
    errno = ENAMETOOLONG;
    return -1;
  }
  target.assign(buf, static_cast<std::size_t>(n));
  return 0;
}
int Disk::OpenDir(const std::string& folder) {
  return ::open(Path(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::vector<DirEntry> Disk::List(const std::string& folder) {
  std::vector<DirEntry> out;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(Path(folder).c_str()), ::closedir);
  if (!d) Fail("Cannot list the folder", errno);
  while (const dirent* e = ::readdir(d.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool isDir = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      isDir = ::stat(Path(Join(folder, name)).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    out.push_back({name, isDir});
  }
  std::sort(out.begin(), out.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return out;
}

bool Disk::Shared(const std::string& folder) {
  // NFS, SMB, CIFS, SMB2, AFS, 9P, Ceph and FUSE (sshfs and the like).
  constexpr unsigned long kNetworkTypes[] = {0x6969,     0x517B,     0xFF534D42, 0xFE534D42,
                                             0x5346414F, 0x01021997, 0x00C36400, 0x65735546};
  struct statfs fs {};
  if (::statfs(Path(folder).c_str(), &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFul;
  return std::find(std::begin(kNetworkTypes), std::end(kNetworkTypes), type) !=
         std::end(kNetworkTypes);
}

std::uint64_t Disk::FreeBytes() {
  struct statvfs vfs {};
  if (::statvfs(dir_.c_str(), &vfs) != 0) return 0;
  return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::string Disk::Where() {
  char buf[PATH_MAX];
  if (::realpath(dir_.c_str(), buf) != nullptr) return buf;
  return dir_;
}

void CheckFileName(const std::string& name) {
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
    throw IoFailure("A file name may not hold \"/\": the name was not used");
}

namespace {

// Reads the whole file once, with its status as it was before and after.
std::string ReadOnce(Disk& disk, const std::string& name, std::string_view kind,
                     struct stat& before, struct stat& after) {
  // O_NONBLOCK: a FIFO of that name must not hang the program; it is
  // refused below as not a plain file.
  const int fd = disk.Open(name, O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) {
    if (errno == ENOENT) throw FileNotFound("There is no file " + NameForScreen(name));
    Fail("Cannot open " + NameForScreen(name), errno);
  }
  struct Closer {
    Disk& disk;
    int fd;
    ~Closer() { disk.Close(fd); }
  } closer{disk, fd};
  const std::string shown = NameForScreen(name);
  if (::fstat(fd, &before) != 0) Fail("Cannot read " + shown, errno);
  if (!S_ISREG(before.st_mode))
    throw IoFailure(shown + " is not a plain file: the file was not opened");
  std::string data;
  char buf[8192];
  for (;;) {
    const ssize_t n = disk.Read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read " + shown, errno);
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > kMaxFileSize)
      throw IoFailure(shown + " is too large for " + std::string(kind) +
                      ": the file was not opened");
  }
  if (::fstat(fd, &after) != 0) Fail("Cannot read " + shown, errno);
  return data;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

std::string ReadWholeFile(Disk& disk, const std::string& name, std::string_view kind,
                          struct stat* status) {
  CheckFileName(name);
  // Another program may be writing the file in place: what was read counts
  // only when the file stayed as it was all through the read and all of it
  // came. Saves of this program replace a file whole and never show this.
  constexpr int kTries = 20;
  for (int attempt = 1;; ++attempt) {
    struct stat before {
    }, after{};
    std::string data = ReadOnce(disk, name, kind, before, after);
    if (before.st_size == after.st_size && SameTime(before.st_mtim, after.st_mtim) &&
        SameTime(before.st_ctim, after.st_ctim) &&
        data.size() == static_cast<std::size_t>(after.st_size)) {
      if (status != nullptr) *status = after;
      return data;
    }
    if (attempt == kTries)
      throw IoFailure(NameForScreen(name) +
                      " is being written by another program: the file was not opened");
    ::usleep(50 * 1000);
  }
}

namespace {

// What a write says: "Cannot save a.net: ..." or "Cannot print to x.pdf: ...".
struct WriteWords {
  const char* failed;   // before the name of a write that failed
  const char* kept;     // after the cause, when an old file stays as it was
  const char* done;     // before the name of one whose folder was not synced
  bool shownForScreen;  // the name in its screen form
};
constexpr WriteWords kWords[] = {
    {"Cannot save ", "; the old file is unchanged", "Saved ", true},
    {"Cannot print to ", "", "Printed to ", false},
};

// Syncs the folder that holds the directory's files; 0 or the errno.
int SyncFolder(Disk& disk, const std::string& folder) {
  const int dirFd = disk.OpenDir(folder);
  if (dirFd < 0) return errno;
  const int synced = disk.Fsync(dirFd);
  const int err = errno;
  disk.Close(dirFd);
  // Some file systems cannot sync a folder.
  return synced != 0 && err != EINVAL && err != EROFS ? err : 0;
}

// A FIFO, a character device or standard output is there to be written
// into: it is never replaced by a file.
bool TakesStraightWrites(Disk& disk, const std::string& name) {
  struct stat st {};
  if (disk.Stat(name, &st) != 0) return false;
  const bool device = name.starts_with("/dev/") || name.starts_with("/proc/");
  return S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || (device && S_ISREG(st.st_mode));
}

}  // namespace

void WriteWholeFile(Disk& disk, const std::string& name, std::string_view data, WriteFor use,
                    Durability durability) {
  const WriteWords& words = kWords[static_cast<int>(use)];
  // The name as shown is worked out only for a message: autosave comes
  // through here after every changed step.
  auto shown = [&] { return words.shownForScreen ? NameForScreen(name) : name; };
  bool replacing = false;
  auto fail = [&](const std::string& cause) {
    throw IoFailure(words.failed + shown() + ": " + cause + (replacing ? words.kept : ""));
  };
  const bool synced = durability == Durability::Synced;

  if (use == WriteFor::Report && TakesStraightWrites(disk, name)) {
    // O_NONBLOCK: a FIFO that nothing reads fails at once instead of
    // waiting; the writes then wait for the reader.
    const int fd = disk.Open(name, O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) fail(errno == ENXIO ? "nothing reads from it" : Cause(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int err = WriteAll(disk, fd, data);
    if (disk.Close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
    if (err != 0) fail(Cause(err));
    return;
  }

  // Through symbolic links to the file itself: the link stays a link.
  std::string target = name;
  struct stat old {};
  for (int links = 0;; ++links) {
    if (disk.Lstat(target, &old) != 0) {
      if (errno != ENOENT) fail(Cause(errno));
      break;
    }
    if (!S_ISLNK(old.st_mode)) {
      replacing = true;
      break;
    }
    std::string next;
    if (links == kMostLinks || disk.ReadLink(target, next) != 0 || next.empty())
      fail("its link cannot be followed");
    target = next[0] == '/' ? next : Join(FolderOf(target), next);
  }
  if (replacing) {
    if (S_ISDIR(old.st_mode)) fail("it is a folder");
    if (!S_ISREG(old.st_mode)) fail("it is not a plain file");
    if (disk.Access(target, W_OK) != 0)
      fail(errno == EACCES || errno == EPERM ? "the file is read-only" : Cause(errno));
  }
  const std::string folder = FolderOf(target);
  RemoveStaleTempFiles(disk, folder);

  // A short hidden name of our own, so that a half-written file never shows
  // in the listing and the longest names still leave room for it; O_EXCL
  // never takes over a file that is there already.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = Join(folder, TempFileName(attempt));
    if (temp == target) continue;
    fd = disk.Open(temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0 || (errno == EEXIST && attempt < 100)) continue;
    fail(errno == EACCES || errno == EPERM ? "the folder may not be written" : Cause(errno));
  }

  auto undo = [&](int err) {
    if (fd >= 0) disk.Close(fd);
    disk.Unlink(temp);
    fail(Cause(err));
  };
  if (replacing) {
    // Owner and group first (a change of owner clears the set-id bits);
    // where the process may not give the owner, the group alone may do.
    if (disk.Fchown(fd, old.st_uid, old.st_gid) != 0)
      disk.Fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (disk.Fchmod(fd, old.st_mode & 07777) != 0) undo(errno);
  }
  const int err = PutInPlace(disk, fd, temp, target, data, durability);
  fd = -1;
  if (err != 0) fail(Cause(err));
  if (!synced) return;

  // The rename itself reaches the disk only with the folder; the new file
  // is in place whatever happens now.
  auto unsynced = [&](int err) {
    throw IoFailure(words.done + shown() + ", but its folder could not be synced: " + Cause(err));
  };
  if (const int err = SyncFolder(disk, folder)) unsynced(err);
}

int WriteAll(Disk& disk, int fd, std::string_view data) {
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t n = disk.Write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int PutInPlace(Disk& disk, int fd, const std::string& temp, const std::string& target,
               std::string_view data, Durability durability) {
  int err = WriteAll(disk, fd, data);
  if (err == 0 && durability == Durability::Synced && disk.Fsync(fd) != 0) err = errno;
  if (disk.Close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && disk.Rename(temp, target) != 0) err = errno;
  if (err != 0) disk.Unlink(temp);
  return err;
}

std::string TempFileName(int n) {
  return std::string(kTempStart) + std::to_string(::getpid()) + "-" + std::to_string(n) +
         std::string(kTempEnd);
}

void ReplaceOwnFile(Disk& disk, const std::string& name, const std::string& temp,
                    std::string_view data, Durability durability) {
  const bool synced = durability == Durability::Synced;
  auto fail = [&](int err) { throw IoFailure("Cannot save " + name + ": " + Cause(err)); };
  const int fd = disk.Open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  if (fd < 0) fail(errno);
  int err = PutInPlace(disk, fd, temp, name, data, durability);
  if (err != 0) fail(err);
  if (synced && (err = SyncFolder(disk, ".")) != 0)
    throw IoFailure("Saved " + name + ", but its folder could not be synced: " + Cause(err));
}

bool SyncFile(Disk& disk, const std::string& name) {
  const int fd = disk.Open(name, O_RDONLY | O_NOFOLLOW, 0);
  if (fd < 0) return false;
  const bool synced = disk.Fsync(fd) == 0;
  const int err = errno;
  disk.Close(fd);
  if (!synced) {
    errno = err;
    return false;
  }
  const int folderErr = SyncFolder(disk, ".");
  errno = folderErr;
  return folderErr == 0;
}

void SaveWholeFile(Disk& disk, const std::string& name, std::string_view data,
                   Durability durability) {
  CheckFileName(name);
  WriteWholeFile(disk, name, data, WriteFor::Save, durability);
}

void RemoveStaleTempFiles(Disk& disk, const std::string& folder) {
  std::vector<DirEntry> entries;
  try {
    entries = disk.List(folder);
  } catch (const Failure&) {
    return;  // a folder that cannot be listed keeps what it holds
  }
  // Looked up only when there is a leftover to judge.
  std::optional<bool> shared;
  for (const DirEntry& e : entries) {
    const pid_t owner = TempFileOwner(e.name);
    if (owner <= 0 || e.isDir) continue;
    // EPERM: a running program of another user.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    const std::string name = Join(folder, e.name);
    if (!shared) shared = disk.Shared(folder);
    struct stat st {};
    if (*shared && (disk.Lstat(name, &st) != 0 || std::time(nullptr) - st.st_mtime < kLeftoverAge))
      continue;
    disk.Unlink(name);
  }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

std::string NameForScreen(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char b = static_cast<unsigned char>(name[i]);
    std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    // A byte that does not start a whole UTF-8 character stands alone.
    for (std::size_t k = 1; k < len; ++k)
      if (i + k >= name.size() || (static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) len = 1;
    const std::string shown = b < 0x80 || len > 1 ? Utf8ToCp437(name.substr(i, len)) : "";
    out += shown.size() == 1 ? shown : "?";
    i += len;
  }
  return out;
}

std::optional<std::string> FindEntry(Disk& disk, const std::string& name) {
  CheckFileName(name);
  const std::string wanted = Cp437ToUtf8(name);
  struct stat st {};
  if (disk.Lstat(wanted, &st) == 0) return wanted;
  const std::size_t cut = wanted.rfind('.');
  std::optional<std::string> found;
  for (const DirEntry& e : disk.List()) {  // sorted: the first of equals wins
    if (!SameIgnoringCase(e.name, wanted)) continue;
    if (cut != std::string::npos && e.name.compare(0, cut, wanted, 0, cut) == 0) return e.name;
    if (!found) found = e.name;
  }
  return found;
}

}  // namespace mv

/*
 * Reads and replaces whole files in one directory by way of the virtual calls of Disk, so an
 * override can make a single step fail. Calls that take a name put the directory before it, while
 * calls on a descriptor pass straight through. ReadWholeFile and SaveWholeFile check the name
 * first, retry interrupted calls and turn other failures into exceptions. A save works on a
 * temporary file until the rename, which is the point where the new contents take over the name.
 */
#include "files/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "app/app.h"
#include "shell/failure.h"

namespace mv {

namespace {

// A net sheet file is a few kilobytes; nothing near this is one.
constexpr std::size_t kMaxFileSize = 1 << 20;

// Takes the error number as an argument, because cleanup calls made before it may change errno.
[[noreturn]] void Fail(const std::string& what, int err) {
  throw RunTimeFailure(what + ": " + std::strerror(err));
}

}  // namespace

// O_CLOEXEC keeps the descriptor from passing to a program started by exec. The mode counts only
// when flags hold O_CREAT.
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
// Reports a symbolic link as the link itself, so SaveWholeFile does not copy permission bits from
// the file it points to.
int Disk::Lstat(const std::string& name, struct stat* st) {
  return ::lstat(Path(name).c_str(), st);
}
int Disk::OpenDir() {
  return ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::vector<DirEntry> Disk::List() {
  std::vector<DirEntry> out;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir_.c_str()), ::closedir);
  if (!d) Fail("Cannot list the directory", errno);
  while (const dirent* e = ::readdir(d.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool isDir = e->d_type == DT_DIR;
    // Some file systems give no type, and a link has to be followed to learn whether it leads to a
    // directory. A link that leads nowhere fails stat and is listed as a file.
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      isDir = ::stat(Path(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    out.push_back({name, isDir});
  }
  // readdir promises no order. The comparison is by bytes, so "B" comes before "a".
  std::sort(out.begin(), out.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return out;
}

std::uint64_t Disk::FreeBytes() {
  struct statvfs vfs {};
  if (::statvfs(dir_.c_str(), &vfs) != 0) return 0;
  // Widened before multiplying, so the product is formed in 64 bits: 1000 blocks of 4096 bytes
  // give 4096000.
  return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::string Disk::Where() {
  char buf[PATH_MAX];
  // When the path cannot be resolved, the directory is shown as it was given.
  if (::realpath(dir_.c_str(), buf) != nullptr) return buf;
  return dir_;
}

Disk& DiskOf(App& app) {
  // Made at the first call and kept; "." is resolved in each system call, so it follows the
  // working directory.
  static Disk current(".");
  return app.disk != nullptr ? *app.disk : current;
}

void CheckFileName(const std::string& name) {
  // A "/" would lead out of the directory, and the system calls stop at a NUL, so "a", NUL, "b"
  // would open "a".
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
    throw RunTimeFailure("A file name may not hold \"/\"");
}

std::string ReadWholeFile(Disk& disk, const std::string& name) {
  CheckFileName(name);
  // O_NONBLOCK: a FIFO of that name must not hang the program; it is
  // refused below as not a plain file.
  const int fd = disk.Open(name, O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) {
    // A missing file has its own exception type, which lets a caller tell it from other failures.
    if (errno == ENOENT) throw FileNotFound("No file " + name);
    Fail("Cannot open " + name, errno);
  }
  // Closes the descriptor on every way out, the throws below included.
  struct Closer {
    Disk& disk;
    int fd;
    ~Closer() { disk.Close(fd); }
  } closer{disk, fd};
  struct stat st {};
  // Asks about the open descriptor, not the name, so the file checked is the one read.
  if (::fstat(fd, &st) != 0) Fail("Cannot read " + name, errno);
  if (!S_ISREG(st.st_mode)) throw RunTimeFailure(name + " is not a plain file");
  std::string data;
  char buf[8192];
  for (;;) {
    const ssize_t n = disk.Read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read " + name, errno);
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    // Checked after each block, so memory stays bounded even if the file grows while being read.
    // Exactly 1048576 bytes still pass.
    if (data.size() > kMaxFileSize) throw RunTimeFailure(name + " is too large");
  }
  return data;
}

void SaveWholeFile(Disk& disk, const std::string& name, const std::string& data) {
  CheckFileName(name);
  struct stat old {};
  const bool replacing = disk.Lstat(name, &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) throw RunTimeFailure(name + " is a directory");

  // A hidden name of our own, so that a half-written file never shows in
  // the listing; O_EXCL never takes over a file that is there already.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = ".morvaldeen-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    fd = disk.Open(temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
    // Only a name already taken is worth another try; after 101 names, 0 to 100, the save gives
    // up.
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) Fail("Cannot save " + name, errno);
  }

  // Never returns, since Fail throws. An fd of -1 means there is nothing left to close.
  auto fail = [&](int err) {
    if (fd >= 0) disk.Close(fd);
    disk.Unlink(temp);
    Fail("Cannot save " + name, err);
  };
  // Set on the descriptor because the umask has already narrowed the 0666 given at creation.
  if (replacing && S_ISREG(old.st_mode) && disk.Fchmod(fd, old.st_mode & 07777) != 0) fail(errno);
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t n = disk.Write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part: 4096 of 10000 bytes leaves 5904 for the next round. A result of
    // zero would loop forever, so it counts as a full disk.
    if (n <= 0) fail(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  // Must come before the rename, or a crash could leave the name on a file whose data never
  // reached the disk.
  if (disk.Fsync(fd) != 0) fail(errno);
  const int closed = disk.Close(fd);
  // Cleared before the result is checked, so that fail does not close the same number twice.
  fd = -1;
  if (closed != 0) fail(errno);
  if (disk.Rename(temp, name) != 0) fail(errno);

  // The rename itself reaches the disk only with the directory.
  const int dirFd = disk.OpenDir();
  // The temporary name is gone by now, so Fail is called without cleanup; the new contents stay in
  // place even when this throws.
  if (dirFd < 0) Fail("Cannot sync the directory", errno);
  const int synced = disk.Fsync(dirFd);
  const int err = errno;
  disk.Close(dirFd);
  // Some file systems cannot sync a directory; the file is in place.
  if (synced != 0 && err != EINVAL && err != EROFS) Fail("Cannot sync the directory", err);
}

}  // namespace mv

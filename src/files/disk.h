// The disk as the net sheet files see it: one directory, reached through a
// few system calls that tests override to make one of them fail.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

struct App;

struct DirEntry {
  std::string name;  // as the file system holds it (UTF-8 on Linux)
  bool isDir = false;
  bool operator==(const DirEntry&) const = default;
};

class Disk {
 public:
  // dir is the directory that holds the files; "." is the current one.
  explicit Disk(std::string dir = ".") : dir_(std::move(dir)) {}
  virtual ~Disk() = default;

  // The calls, on names inside the directory; each returns what the system
  // call returns and leaves errno set on failure.
  virtual int Open(const std::string& name, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const char* data, std::size_t size);
  virtual ssize_t Read(int fd, char* data, std::size_t size);
  virtual int Fsync(int fd);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& name);
  virtual int Lstat(const std::string& name, struct stat* st);
  // The directory itself, opened for its fsync.
  virtual int OpenDir();

  // Every entry of the directory but "." and "..", sorted by name.
  virtual std::vector<DirEntry> List();
  // Free bytes for an unprivileged user, and the directory as shown.
  virtual std::uint64_t FreeBytes();
  virtual std::string Where();

 protected:
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// The disk the screens use: the test's own when it set one, else the
// current directory.
Disk& DiskOf(App& app);

// A name typed at a file prompt names a file in the directory: one holding
// "/" or a NUL byte is a failure.
void CheckFileName(const std::string& name);

// The whole file, or a failure (missing, not a plain file, unreadable, or
// larger than any net sheet file).
std::string ReadWholeFile(Disk& disk, const std::string& name);

// Replaces (or creates) the file without ever leaving it half written: the
// data goes to a new temporary file in the same directory, is synced and
// renamed over the name, and the directory is synced. A replaced file keeps
// its permission bits. On any failure the old file is as it was, the
// temporary file is removed, and a RunTimeFailure is thrown.
void SaveWholeFile(Disk& disk, const std::string& name, const std::string& data);

}  // namespace mv

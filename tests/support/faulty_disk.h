// The real disk with one call made to fail, and a disk that shows a fixed
// directory and free space, for the file tests.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "storage/disk.h"

namespace mv::test {

enum class Fault { None, OpenTemp, WritePartWay, WriteNothing, Fchmod, Fsync, Close, Rename };

// The real disk with one call made to fail, as a full disk, an unwritable
// directory or a failing device would.
class FaultyDisk : public Disk {
 public:
  explicit FaultyDisk(const std::string& dir, Fault fault = Fault::None)
      : Disk(dir), fault_(fault) {}
  void Break(Fault fault) { fault_ = fault; }
  std::string Where() override { return "/home/agent/sheets"; }
  std::uint64_t FreeBytes() override { return 1234567; }

  int Open(const std::string& name, int flags, mode_t mode) override {
    if (fault_ == Fault::OpenTemp && (flags & O_CREAT)) return Fail(EACCES);
    return Disk::Open(name, flags, mode);
  }
  ssize_t Write(int fd, const char* data, std::size_t size) override {
    if (fault_ == Fault::WriteNothing) return 0;
    if (fault_ == Fault::WritePartWay) {
      if (written_ >= 100) return Fail(ENOSPC);
      size = std::min<std::size_t>(size, 100 - written_);  // a short write first
    }
    const ssize_t n = Disk::Write(fd, data, size);
    if (n > 0) written_ += static_cast<std::size_t>(n);
    return n;
  }
  int Fchmod(int fd, mode_t mode) override {
    return fault_ == Fault::Fchmod ? Fail(EPERM) : Disk::Fchmod(fd, mode);
  }
  int Fsync(int fd) override { return fault_ == Fault::Fsync ? Fail(EIO) : Disk::Fsync(fd); }
  int Close(int fd) override {
    const int r = Disk::Close(fd);
    return fault_ == Fault::Close ? Fail(EIO) : r;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return fault_ == Fault::Rename ? Fail(EXDEV) : Disk::Rename(from, to);
  }

 private:
  static int Fail(int err) {
    errno = err;
    return -1;
  }
  Fault fault_;
  std::size_t written_ = 0;
};

}  // namespace mv::test

#include "storage/file_version.h"

#include <sys/stat.h>

#include <cerrno>

#include "shell/failure.h"

namespace mv {

namespace {

// The fields of a version that the file's status gives.
FileVersion FromStatus(const std::string& path, const struct stat& st) {
  FileVersion v;
  v.path = path;
  v.device = static_cast<std::uint64_t>(st.st_dev);
  v.inode = static_cast<std::uint64_t>(st.st_ino);
  v.size = static_cast<std::int64_t>(st.st_size);
  v.seconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  v.nanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return v;
}

}  // namespace

std::uint64_t BytesHash(std::string_view data) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : data) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string VersionPath(Disk& disk, const std::string& name) {
  const std::string where = disk.Where();
  return where.ends_with('/') ? where + name : where + "/" + name;
}

std::string ReadFileVersion(Disk& disk, const std::string& name, FileVersion& version) {
  struct stat st {};
  std::string data = ReadWholeFile(disk, name, "a net sheet file", &st);
  version = FromStatus(VersionPath(disk, name), st);
  version.hash = BytesHash(data);
  return data;
}

FileVersion WrittenVersion(Disk& disk, const std::string& name, std::string_view data) {
  struct stat st {};
  if (disk.Stat(name, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  FileVersion v = FromStatus(VersionPath(disk, name), st);
  v.hash = BytesHash(data);
  return v;
}

FileChangeSeen ChangeSince(Disk& disk, const std::string& name, const FileVersion& kept) {
  if (kept.path.empty() || VersionPath(disk, name) != kept.path) return {};
  // Opened and read, not only looked up: a network file system checks an
  // opened file's status with the server instead of answering from its
  // cache, and the bytes show a rewrite that kept the size and the time.
  FileVersion now;
  try {
    ReadFileVersion(disk, name, now);
  } catch (const FileNotFound&) {
    return {FileChange::Removed};
  } catch (const Failure&) {
    // Unreadable now: its status alone tells.
    struct stat st {};
    if (disk.Stat(name, &st) != 0)
      return {errno == ENOENT ? FileChange::Removed : FileChange::Other};
    now = FromStatus(kept.path, st);
    now.hash = kept.hash;
  }
  // The device is left out: a share mounted again (after a restart, for a
  // recovered worksheet) may get another number for the same files.
  now.device = kept.device;
  if (now == kept) return {FileChange::Same};
  return {FileChange::Changed, now.seconds};
}

}  // namespace mv

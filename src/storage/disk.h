// The disk as the net sheet files see it: one directory, reached through a
// few system calls that tests override to make one of them fail.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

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
  virtual int Fchown(int fd, uid_t owner, gid_t group);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& name);
  virtual int Lstat(const std::string& name, struct stat* st);
  virtual int Stat(const std::string& name, struct stat* st);
  // faccessat with the effective user, as the save's own open would see it.
  virtual int Access(const std::string& name, int mode);
  // The text of a symbolic link into target.
  virtual int ReadLink(const std::string& name, std::string& target);
  // A folder ("." the directory itself), opened for its fsync.
  virtual int OpenDir(const std::string& folder = ".");

  // Every entry of a folder but "." and "..", sorted by name.
  virtual std::vector<DirEntry> List(const std::string& folder = ".");
  // Whether a folder lies on a network file system, where programs of other
  // hosts, whose process ids this host cannot see, write too.
  virtual bool Shared(const std::string& folder = ".");
  // Free bytes for an unprivileged user, and the directory as shown.
  virtual std::uint64_t FreeBytes();
  virtual std::string Where();

 protected:
  // Names are inside the directory; a symbolic link's absolute target is
  // taken as it is.
  std::string Path(const std::string& name) const {
    return !name.empty() && name[0] == '/' ? name : dir_ + "/" + name;
  }

 private:
  std::string dir_;
};

// A name typed at a file prompt names a file in the directory: one holding
// "/" or a NUL byte is a failure.
void CheckFileName(const std::string& name);

// The whole file, or a failure (missing, not a plain file, unreadable, or
// larger than any file of its kind: "a net sheet file", "a settings file").
// Read as one version: a file another program is writing in place is read
// again until it stays still, and a failure after a second. status, when
// given, gets the file's status as read.
std::string ReadWholeFile(Disk& disk, const std::string& name,
                          std::string_view kind = "a net sheet file",
                          struct stat* status = nullptr);

// Whether a write waits for its data, and the folder's new entry, to reach
// the disk before it counts as done.
enum class Durability { Synced, Unsynced };

// What a whole-file write is for: it decides the messages, and what is done
// with a FIFO or a device at the name.
enum class WriteFor { Save, Report };

// Replaces (or creates) the file without ever leaving it half written: the
// data goes to a new hidden temporary file in the same folder, is synced and
// renamed over the name, and the folder is synced. A symbolic link is
// followed (a relative one from its own folder) and its target replaced, so
// the link stays a link. A replaced file keeps its mode (set-id bits
// included), and its owner and group where the process may give them. A
// file the user may not write, a folder, or anything else that is not a
// plain file is refused; but a report writes straight into a FIFO, a
// character device or a name under /dev/ (standard output), with no
// temporary file. On any failure the old file is as it was, the temporary
// file is removed, and a RunTimeFailure is thrown that says why.
void WriteWholeFile(Disk& disk, const std::string& name, std::string_view data, WriteFor use,
                    Durability durability = Durability::Synced);

// WriteWholeFile for a save: the name is one of the directory's own.
void SaveWholeFile(Disk& disk, const std::string& name, std::string_view data,
                   Durability durability = Durability::Synced);

// Replaces a file of the directory that this program alone made and writes
// (the recovery file), never leaving it half written: the data goes to temp,
// a hidden name of the program's own (see TempFileName), which is renamed
// over name. No status is read and no owner or mode is set: the file is the
// user's own, mode 0600. Unsynced, the data may wait in memory, which a
// killed program does not lose (SyncFile makes it durable later); Synced,
// the data and the folder's entry reach the disk first. On a failure temp
// is removed, the old file stays and a RunTimeFailure says why.
void ReplaceOwnFile(Disk& disk, const std::string& name, const std::string& temp,
                    std::string_view data, Durability durability);
// Makes a file written Unsynced durable: its data and its folder's entry
// reach the disk. False (errno set) when that fails.
bool SyncFile(Disk& disk, const std::string& name);
// Writes all of data to fd, again after an interruption; 0, or the errno
// of the failure.
int WriteAll(Disk& disk, int fd, std::string_view data);
// The one step by which a new file takes another's place: data into fd (the
// temporary file temp, just made and open for writing), on the disk first
// when synced, closed, and renamed over target. 0, or the errno of the
// failure, with temp removed and target as it was.
int PutInPlace(Disk& disk, int fd, const std::string& temp, const std::string& target,
               std::string_view data, Durability durability);
// The hidden temporary name of this process's writes that RemoveStaleTempFiles
// removes once the process has gone.
std::string TempFileName(int n);

// Removes the temporary files that saves of programs no longer running left
// in a folder; those of a running program are its own and stay. On a
// network share a process id may be another host's, whose save is still
// going on: there a leftover goes only once it is an hour old. Nothing
// here fails: what cannot be removed stays. A listing and every write do
// this.
void RemoveStaleTempFiles(Disk& disk, const std::string& folder = ".");

// Whether two names are equal but for the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The entry a typed file name (code-page bytes, extension included) means:
// the entry of exactly that name, else one that differs only in the case of
// ASCII letters (A.NET for a.net), preferring the one whose name before the
// extension is as typed. Its name as the file system holds it.
std::optional<std::string> FindEntry(Disk& disk, const std::string& name);

// A file system name (UTF-8) for the screen: each character in its
// code-page form, "?" for one that has none.
std::string NameForScreen(const std::string& name);

}  // namespace mv

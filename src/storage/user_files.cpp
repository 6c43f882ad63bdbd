#include "storage/user_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "shell/colours.h"
#include "shell/failure.h"
#include "storage/comparison_file.h"
#include "storage/disk.h"
#include "storage/net_format.h"
#include "storage/settings_file.h"

namespace mv {

namespace {

constexpr std::string_view kHeader = "MORVALDEEN RECOVERY 1,";
constexpr std::string_view kVersionHeader = "MORVALDEEN VERSION ";
constexpr const char* kSettingsName = "settings";
constexpr const char* kSettingsLockName = ".settings.lock";
constexpr std::string_view kPrefix = "recovery-";
constexpr long long kLastTime = 253402300799;  // 9999-12-31 23:59:59 UTC
// A recovery file is a net sheet file and its versions: a few kilobytes.
constexpr off_t kMaxRecoverySize = 1 << 20;

std::string Folder(const char* variable, const char* underHome, std::string& why) {
  const char* xdg = std::getenv(variable);
  // Relative paths do not count, as the XDG folders go.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/morvaldeen";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/" + underHome + "/morvaldeen";
  why = std::string("neither ") + variable + " nor HOME names a folder";
  return {};
}

// Makes the folder and those above it that are missing, mode 0700; "" when
// it is there and writable, else what stands in the way.
std::string MakeFolder(const std::string& path) {
  for (std::size_t at = 1; at != std::string::npos;) {
    at = path.find('/', at + 1);
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot make " + part + " (" + std::strerror(errno) + ")";
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return path + " is not a folder";
  if (::access(path.c_str(), W_OK | X_OK) != 0)
    return "cannot write " + path + " (" + std::strerror(errno) + ")";
  return {};
}

}  // namespace

std::string WriteRecoveryText(const Worksheet& ws, const std::string& sheetFile, bool unsaved,
                              std::time_t time, const Comparison& versions,
                              const FileVersion& version) {
  std::string head(kHeader);
  head += std::to_string(static_cast<long long>(time));
  head += unsaved ? ",unsaved,\"" : ",saved,\"";
  head += sheetFile;
  head += "\"\r\n";
  // DEVICE,INODE,SIZE,SECONDS,NANOSECONDS,HASH,PATH; the path ends the line.
  if (!version.path.empty() && version.path.find_first_of("\r\n") == std::string::npos) {
    head += kVersionHeader;
    for (const std::uint64_t n :
         {version.device, version.inode, static_cast<std::uint64_t>(version.size),
          static_cast<std::uint64_t>(version.seconds),
          static_cast<std::uint64_t>(version.nanoseconds), version.hash})
      head += std::to_string(n) + ",";
    head += version.path + "\r\n";
  }
  std::string out = WriteNetSheet(ws);
  if (!versions.Empty()) out += WriteComparisonText(versions);
  return out.insert(0, head);
}

namespace {

// The header line into r (time and sheetFile): whether it says unsaved, and
// where the line ends.
bool ReadRecoveryHead(std::string_view text, Recoverable& r, std::size_t& end) {
  end = text.find("\r\n");
  if (end == std::string_view::npos || text.substr(0, kHeader.size()) != kHeader)
    throw RunTimeFailure("no recovery header");
  const std::string_view head = text.substr(kHeader.size(), end - kHeader.size());
  // time,unsaved|saved,"name": the name runs to the line's last quote.
  const std::size_t c1 = head.find(',');
  const std::size_t c2 = c1 == std::string_view::npos ? c1 : head.find(',', c1 + 1);
  if (c2 == std::string_view::npos || head.size() < c2 + 3 || head[c2 + 1] != '"' ||
      head.back() != '"')
    throw RunTimeFailure("a damaged header");
  const std::string time(head.substr(0, c1));
  const std::string_view state = head.substr(c1 + 1, c2 - c1 - 1);
  char* stop = nullptr;
  errno = 0;
  const long long t = std::strtoll(time.c_str(), &stop, 10);
  if (time.empty() || *stop != '\0' || (state != "saved" && state != "unsaved"))
    throw RunTimeFailure("a damaged header");
  // A time this program could have written: from 1970 to the end of 9999.
  if (errno == ERANGE || t < 0 || t > kLastTime) throw RunTimeFailure("a time out of range");
  r.time = static_cast<std::time_t>(t);
  r.sheetFile = std::string(head.substr(c2 + 2, head.size() - c2 - 3));
  return state == "unsaved";
}

// The start of a recovery file, enough for its header line. A file larger
// than any recovery file is damaged.
std::string ReadRecoveryStart(Disk& disk, const std::string& name) {
  const int fd = disk.Open(name, O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) {
    if (errno == ENOENT) throw FileNotFound("There is no file " + name);
    throw IoFailure("Cannot open " + name + ": " + std::strerror(errno));
  }
  struct stat st {};
  char buf[1024];
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0) {
    do n = disk.Read(fd, buf, sizeof buf);
    while (n < 0 && errno == EINTR);
  }
  const int err = errno;
  disk.Close(fd);
  if (n < 0) throw IoFailure("Cannot read " + name + ": " + std::strerror(err));
  if (st.st_size > kMaxRecoverySize) throw RunTimeFailure("too large for a recovery file");
  return std::string(buf, static_cast<std::size_t>(n));
}

// A leftover's lock, taken; -1 when a running program holds it or it
// cannot be opened.
int TakeLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool ReadRecoveryText(std::string_view text, Recoverable& r) {
  std::size_t end = 0;
  const bool unsaved = ReadRecoveryHead(text, r, end);
  // The line of the file's version, then the net sheet's lines, then the
  // versions' when there are any.
  std::string_view sheet = text.substr(end + 2);
  FileVersion version;
  if (sheet.starts_with(kVersionHeader)) {
    const std::size_t stop = sheet.find("\r\n");
    if (stop == std::string_view::npos) throw RunTimeFailure("a damaged version line");
    std::string_view line = sheet.substr(kVersionHeader.size(), stop - kVersionHeader.size());
    sheet.remove_prefix(stop + 2);
    std::uint64_t n[6] = {};
    for (std::uint64_t& value : n) {
      const std::size_t comma = line.find(',');
      const std::string digits(line.substr(0, comma));
      char* last = nullptr;
      value = std::strtoull(digits.c_str(), &last, 10);
      if (comma == std::string_view::npos || digits.empty() || *last != '\0')
        throw RunTimeFailure("a damaged version line");
      line.remove_prefix(comma + 1);
    }
    version = {std::string(line),
               n[0],
               n[1],
               static_cast<std::int64_t>(n[2]),
               static_cast<std::int64_t>(n[3]),
               static_cast<std::int64_t>(n[4]),
               n[5]};
  }
  std::size_t sheetEnd = 0;
  for (int line = 0; line < kNetLineCount && sheetEnd != std::string_view::npos; ++line) {
    sheetEnd = sheet.find("\r\n", sheetEnd);
    if (sheetEnd != std::string_view::npos) sheetEnd += 2;
  }
  Comparison versions;
  if (sheetEnd != std::string_view::npos && sheetEnd < sheet.size()) {
    versions = ReadComparisonText(sheet.substr(sheetEnd));
    sheet = sheet.substr(0, sheetEnd);
  }
  Worksheet ws;
  ReadNetSheet(sheet, ws);
  r.ws = std::move(ws);
  r.versions = std::move(versions);
  r.fileVersion = std::move(version);
  return unsaved;
}

UserFolders FoldersFromEnvironment() {
  UserFolders f;
  std::string whyConfig, whyState;
  f.config = Folder("XDG_CONFIG_HOME", ".config", whyConfig);
  f.state = Folder("XDG_STATE_HOME", ".local/state", whyState);
  f.why = !whyState.empty() ? whyState : whyConfig;
  return f;
}

UserFiles::UserFiles(const UserFolders& folders)
    : configDir_(folders.config), stateDir_(folders.state), why_(folders.why) {
  struct stat st {};
  if (configDir_.empty() || ::stat(configDir_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  Disk disk(configDir_);
  std::string text;
  try {
    text = ReadWholeFile(disk, kSettingsName, "a settings file");
  } catch (const FileNotFound&) {
    return;  // a first start: the start values
  } catch (const Failure& e) {
    Note("The settings file cannot be read (" + std::string(e.what()) +
         "); the start values are used");
    return;
  }
  const std::vector<std::string> reports = ReadSettingsText(text, settings_, printer_);
  if (!reports.empty())
    Note(reports.front() + (reports.size() > 1
                                ? " (" + std::to_string(reports.size() - 1) + " more)"
                                : std::string()));
}

std::string UserFiles::SettingsPath() const {
  return configDir_.empty() ? std::string() : configDir_ + "/" + kSettingsName;
}

UserFiles::~UserFiles() {
  EndOffers();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void UserFiles::SaveSettings(const Settings& before, const Settings& after) {
  const std::vector<SettingsChange> changes = SettingsChanges(before, after);
  if (!changes.empty()) WriteChanges(changes);
}

void UserFiles::SavePrinter(const std::string& destination) {
  if (printer_ == destination) return;
  printer_ = destination;
  WriteChanges({{"printer", destination}});
}

void UserFiles::WriteChanges(const std::vector<SettingsChange>& changes) {
  std::string problem = configDir_.empty() ? why_ : MakeFolder(configDir_);
  if (problem.empty()) {
    Disk disk(configDir_);
    // Two programs changing settings at once take turns; the lock file
    // stays, so that no one locks a name another has just removed.
    const int lock =
        ::open((configDir_ + "/" + kSettingsLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    try {
      std::string text;
      try {
        text = ReadWholeFile(disk, kSettingsName, "a settings file");
      } catch (const FileNotFound&) {
      }
      SaveWholeFile(disk, kSettingsName, UpdateSettingsText(text, changes));
    } catch (const Failure& e) {
      problem = e.what();
    }
    if (lock >= 0) ::close(lock);
    if (problem.empty()) {
      settingsNoted_ = false;  // a later failure is news again
      return;
    }
  }
  if (!settingsNoted_) Note("Settings are not kept: " + problem);
  settingsNoted_ = true;
}

std::vector<Recoverable> UserFiles::FindRecoverable() {
  std::vector<Recoverable> found;
  more_ = 0;
  struct stat folder {};
  // No folder yet: nothing left behind.
  if (stateDir_.empty() || ::stat(stateDir_.c_str(), &folder) != 0) return found;
  Disk disk(stateDir_);
  std::vector<std::string> stems;
  try {
    for (const DirEntry& e : disk.List()) {
      if (e.isDir || e.name.rfind(kPrefix, 0) != 0) continue;
      for (std::string_view end : {".net", ".lock"})
        if (e.name.ends_with(end)) stems.push_back(e.name.substr(0, e.name.size() - end.size()));
    }
  } catch (const Failure&) {
    return found;  // no folder yet: nothing left behind
  }
  std::sort(stems.begin(), stems.end());
  stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
  // First the header lines, each lock taken and let go in turn; then the
  // newest few in full, their locks kept while they are offered.
  struct Waiting {
    std::time_t time;
    const std::string* stem;
  };
  std::vector<Waiting> waiting;
  Recoverable r;
  for (const std::string& stem : stems) {
    if (stem == stem_) continue;
    r.stem = stem;
    if (!Examine(disk, r, false)) continue;
    LetGo(stem);
    waiting.push_back({r.time, &stem});
  }
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const Waiting& a, const Waiting& b) { return a.time > b.time; });
  for (const Waiting& w : waiting) {
    if (found.size() == kMostOffered) {
      ++more_;
      continue;
    }
    Recoverable whole;
    whole.stem = *w.stem;
    if (Examine(disk, whole, true)) found.push_back(std::move(whole));
  }
  return found;
}

bool UserFiles::Examine(Disk& disk, Recoverable& r, bool whole) {
  const int fd = TakeLock(stateDir_ + "/" + r.stem + ".lock");
  if (fd < 0) return false;
  held_.push_back({r.stem, fd});
  const std::string name = r.stem + ".net";
  bool unsaved = false;
  try {
    std::size_t end = 0;
    unsaved = whole ? ReadRecoveryText(ReadWholeFile(disk, name), r)
                    : ReadRecoveryHead(ReadRecoveryStart(disk, name), r, end);
  } catch (const FileNotFound&) {
    Release(r.stem);  // a lock alone: the program ended with nothing unsaved
    return false;
  } catch (const IoFailure&) {
    LetGo(r.stem);  // it cannot be read now (no file handle left, say): it waits
    return false;
  } catch (const Failure& e) {
    const std::string aside = r.stem + ".damaged";
    if (disk.Rename(name, aside) == 0)
      Note("Damaged recovery file moved to " + aside + " (" + e.what() + ")");
    else
      Note("Damaged recovery file " + name + " (" + e.what() + ") cannot be moved to " + aside +
           ": " + ErrorWords(errno));
    Release(r.stem);
    return false;
  }
  if (!unsaved) Drop(r);
  return unsaved;
}

void UserFiles::Release(const std::string& stem) {
  for (const Held& h : held_) {
    // Unlinked while still locked, so that no other program takes it for
    // a live one's.
    if (h.stem == stem) ::unlink((stateDir_ + "/" + stem + ".lock").c_str());
  }
  LetGo(stem);
}

void UserFiles::LetGo(const std::string& stem) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->stem != stem) continue;
    ::close(it->fd);
    held_.erase(it);
    return;
  }
}

void UserFiles::Drop(const Recoverable& r) {
  ::unlink((stateDir_ + "/" + r.stem + ".net").c_str());
  Release(r.stem);
}

bool UserFiles::TakeOver(const Recoverable& r) {
  const auto it =
      std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.stem == r.stem; });
  if (it == held_.end()) return false;
  // This program's own files, if it has any yet, give way to the one taken.
  EndAutosave(false);
  stem_ = r.stem;
  lockFd_ = it->fd;
  held_.erase(it);
  started_ = written_ = true;
  durable_ = false;
  lastWs_ = r.ws;
  lastVersions_ = r.versions;
  lastFile_ = r.sheetFile;
  lastFileVersion_ = r.fileVersion;
  Disk disk(stateDir_);
  RemoveStaleTempFiles(disk);  // as StartAutosave does
  return true;
}

void UserFiles::EndOffers() {
  for (const Held& h : held_) ::close(h.fd);
  held_.clear();
}

void UserFiles::StartAutosave() {
  started_ = true;
  if (lockFd_ >= 0) return;
  std::string problem = stateDir_.empty() ? why_ : MakeFolder(stateDir_);
  // The lock file is made locked under a name of its own and then linked
  // to its place, so that no other program ever sees it unlocked.
  const std::string pid = std::to_string(::getpid());
  const std::string temp = stateDir_ + "/.lock-" + pid + ".tmp";
  int fd = -1;
  bool made = false;
  if (problem.empty()) {
    ::unlink(temp.c_str());
    fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    made = fd >= 0;
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
      problem = "cannot write " + stateDir_ + " (" + std::strerror(errno) + ")";
  }
  for (int n = 0; problem.empty(); ++n) {
    const std::string stem =
        std::string(kPrefix) + pid + (n == 0 ? std::string() : "-" + std::to_string(n));
    if (::link(temp.c_str(), (stateDir_ + "/" + stem + ".lock").c_str()) == 0) {
      stem_ = stem;
      lockFd_ = fd;
      fd = -1;
      break;
    }
    if (errno != EEXIST || n >= 100)
      problem = "cannot write " + stateDir_ + " (" + std::strerror(errno) + ")";
  }
  if (fd >= 0) ::close(fd);
  // Linked or not, the name made for the link goes.
  if (made) ::unlink(temp.c_str());
  if (!problem.empty()) {
    if (!offNoted_) Note("Autosave is off: " + problem);
    offNoted_ = true;
    return;
  }
  // The temporary files of recovery writes that programs no longer running
  // left; this program's own writes do not look for them again.
  Disk disk(stateDir_);
  RemoveStaleTempFiles(disk);
}

bool UserFiles::RecoveryDiffers(const Worksheet& ws, const std::string& sheetFile,
                                const Comparison& versions, const FileVersion& fileVersion) const {
  return !written_ || !(ws == lastWs_) || sheetFile != lastFile_ || !(versions == lastVersions_) ||
         !(fileVersion == lastFileVersion_);
}

bool UserFiles::WriteRecovery(const Worksheet& ws, const std::string& sheetFile,
                              const Comparison& versions, const FileVersion& fileVersion) {
  // After a failure, each write tries again from the start.
  if (lockFd_ < 0 && started_) StartAutosave();
  if (lockFd_ < 0) return false;
  std::string data;
  try {
    data = WriteRecoveryText(ws, sheetFile, true, std::time(nullptr), versions, fileVersion);
  } catch (const Failure&) {
    return true;  // a record that cannot be written as a file; the last one stays
  }
  // A killed program's writes are in the page cache, which survives it: the
  // disk is waited for only at SyncRecovery.
  Disk disk(stateDir_);
  try {
    ReplaceOwnFile(disk, RecoveryName(), TempFileName(0), data, Durability::Unsynced);
  } catch (const Failure& e) {
    if (!offNoted_) Note(std::string("Autosave is off: ") + e.what());
    offNoted_ = true;
    return false;
  }
  if (offNoted_) Note("Autosave is on again");
  offNoted_ = false;
  written_ = true;
  durable_ = false;
  lastWs_ = ws;
  lastVersions_ = versions;
  lastFile_ = sheetFile;
  lastFileVersion_ = fileVersion;
  return true;
}

void UserFiles::SyncRecovery() {
  if (!SyncDue()) return;
  durable_ = true;
  Disk disk(stateDir_);
  if (!SyncFile(disk, RecoveryName()))
    Note("The recovery file cannot reach the disk: " + std::string(std::strerror(errno)));
}

void UserFiles::RemoveRecovery() {
  if (!written_) return;
  ::unlink((stateDir_ + "/" + RecoveryName()).c_str());
  written_ = durable_ = false;
}

void UserFiles::EndAutosave(bool unsaved) {
  started_ = false;
  if (lockFd_ < 0) return;
  if (unsaved && written_) {
    SyncRecovery();
  } else {
    RemoveRecovery();
    ::unlink((stateDir_ + "/" + stem_ + ".lock").c_str());
  }
  ::close(lockFd_);
  lockFd_ = -1;
}

std::vector<std::string> UserFiles::TakeNotes() {
  return std::exchange(notes_, {});
}

bool Autosave(UserFiles* files, const Worksheet& ws, const Comparison& versions,
              const SaveMark& mark) {
  if (files == nullptr) return true;
  // Saved or let go: this program's recovery file goes, whatever happened
  // to autosave before.
  if (!Unsaved(ws, versions, mark)) {
    files->RemoveRecovery();
    return true;
  }
  if (!files->AutosaveStarted() ||
      !files->RecoveryDiffers(ws, mark.file, versions, mark.fileVersion))
    return true;
  return files->WriteRecovery(ws, mark.file, versions, mark.fileVersion) && !files->NotesWaiting();
}

void AutosaveOnStop(UserFiles* files, const Worksheet& ws, const Comparison& versions,
                    const SaveMark& mark) {
  if (files == nullptr) return;
  const bool unsaved = Unsaved(ws, versions, mark);
  if (unsaved && files->AutosaveStarted() &&
      files->RecoveryDiffers(ws, mark.file, versions, mark.fileVersion))
    files->WriteRecovery(ws, mark.file, versions, mark.fileVersion);
  files->EndAutosave(unsaved);
}

}  // namespace mv

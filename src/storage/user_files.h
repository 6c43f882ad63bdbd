// The user's own files: the settings file in $XDG_CONFIG_HOME/morvaldeen/
// and the recovery files in $XDG_STATE_HOME/morvaldeen/. A folder that
// cannot be made or written turns its feature off with one note for row 24;
// it never fails a step.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "state/comparison.h"
#include "state/record.h"
#include "state/save_mark.h"
#include "state/settings.h"
#include "storage/disk.h"
#include "storage/settings_file.h"

namespace mv {

// A worksheet left by a program that no longer runs, with unsaved work.
struct Recoverable {
  std::string stem;  // its files are STEM.net and STEM.lock
  Worksheet ws;
  Comparison versions;      // its comparison's versions
  std::string sheetFile;    // the file the worksheet came from, if any
  FileVersion fileVersion;  // that file as the worksheet found it
  std::time_t time = 0;     // when it was written
};

// The recovery file: a header line of its own (and one for the version of
// the file the worksheet came from, when one is known), then the net sheet
// file, then the comparison's companion file when there are versions.
std::string WriteRecoveryText(const Worksheet& ws, const std::string& sheetFile, bool unsaved,
                              std::time_t time, const Comparison& versions = {},
                              const FileVersion& fileVersion = {});
// Reads a recovery file into r (ws, versions, sheetFile, fileVersion, time)
// and says
// whether it holds unsaved work; a damaged file is a failure.
bool ReadRecoveryText(std::string_view text, Recoverable& r);

// The program's folders; "" when there is none, why saying so.
struct UserFolders {
  std::string config, state, why;
};
// The folders the environment names: $XDG_CONFIG_HOME/morvaldeen and
// $XDG_STATE_HOME/morvaldeen, else under ~/.config and ~/.local/state.
UserFolders FoldersFromEnvironment();

class UserFiles {
 public:
  // Reads the settings file.
  explicit UserFiles(const UserFolders& folders);
  ~UserFiles();
  UserFiles(const UserFiles&) = delete;
  UserFiles& operator=(const UserFiles&) = delete;

  // The start values with the settings file's lines over them, and its
  // "printer = DEST" line.
  const Settings& StartSettings() const { return settings_; }
  const std::optional<std::string>& Printer() const { return printer_; }
  // A set-up change: the lines of the settings that differ between before
  // and after are written into the settings file as it is on disk now, under
  // a short lock, so that what another program or a hand changed stays;
  // crash-safely, and a failure gives a note.
  void SaveSettings(const Settings& before, const Settings& after);
  // The set-up menu's printing destination, kept as the "printer = DEST"
  // line in the same way.
  void SavePrinter(const std::string& destination);

  // The recovery files of programs that no longer run, newest first: at
  // most kMostOffered of them, whose locks stay held until Drop, TakeOver or
  // EndOffers (MoreRecoverable says how many more wait). The others' locks
  // are taken and let go in turn, reading only their header lines; damaged
  // ones are moved aside (STEM.damaged) with a note, and one that cannot be
  // read (no file handle left, say) is left as it is.
  std::vector<Recoverable> FindRecoverable();
  static constexpr std::size_t kMostOffered = 5;
  std::size_t MoreRecoverable() const { return more_; }
  // Removes a recoverable worksheet's files.
  void Drop(const Recoverable& r);
  // A recovered worksheet's file becomes this program's recovery file, its
  // lock this program's lock, with nothing written (a full disk does not
  // stop it): no other program offers it while this one has it. False,
  // with nothing changed, when its lock is not held.
  bool TakeOver(const Recoverable& r);
  // Lets go of the locks FindRecoverable took.
  void EndOffers();

  // Makes the state folder and this program's lock; autosave is off, with
  // a note, when that fails. Once started, a failed autosave tries again at
  // the next write, and a write that works again says so once.
  void StartAutosave();
  bool AutosaveOn() const { return lockFd_ >= 0; }
  bool AutosaveStarted() const { return started_; }
  // Whether the record differs from what the recovery file holds.
  bool RecoveryDiffers(const Worksheet& ws, const std::string& sheetFile,
                       const Comparison& versions = {}, const FileVersion& fileVersion = {}) const;
  // Writes the recovery file, never half written but without waiting for
  // the disk; false (autosave off, with a note the first time) when that
  // fails. The old file, if any, stays until the work is saved or let go.
  bool WriteRecovery(const Worksheet& ws, const std::string& sheetFile,
                     const Comparison& versions = {}, const FileVersion& fileVersion = {});
  // Whether the recovery file holds data that has not reached the disk;
  // SyncRecovery makes it durable (a note when it cannot).
  bool SyncDue() const { return written_ && !durable_; }
  void SyncRecovery();
  // The recovery file goes: nothing is unsaved.
  void RemoveRecovery();
  // The program ends: the recovery file stays, made durable, only when work
  // is unsaved.
  void EndAutosave(bool unsaved);

  // What went wrong since the last call, for row 24.
  std::vector<std::string> TakeNotes();
  void Note(std::string text) { notes_.push_back(std::move(text)); }
  bool NotesWaiting() const { return !notes_.empty(); }

  // The settings file's path; "" when there is no folder for it.
  std::string SettingsPath() const;
  const std::string& StateDir() const { return stateDir_; }
  std::string RecoveryName() const { return stem_ + ".net"; }

 private:
  void WriteChanges(const std::vector<SettingsChange>& changes);
  // Reads a leftover (its header line, or whole) with its lock taken:
  // true, the lock held, for unsaved work; otherwise its files are dealt
  // with and the lock let go.
  bool Examine(Disk& disk, Recoverable& r, bool whole);
  // Lets go of a held lock: Release also removes the lock file.
  void Release(const std::string& stem);
  void LetGo(const std::string& stem);

  std::string configDir_, stateDir_, why_;
  Settings settings_;
  std::optional<std::string> printer_;
  bool settingsNoted_ = false;

  std::string stem_;  // this program's recovery files
  int lockFd_ = -1;
  bool started_ = false;   // StartAutosave was called
  bool offNoted_ = false;  // "Autosave is off" was said and still holds
  bool written_ = false;   // the recovery file is there
  bool durable_ = false;   // and on the disk
  std::size_t more_ = 0;
  Worksheet lastWs_;
  Comparison lastVersions_;
  std::string lastFile_;
  FileVersion lastFileVersion_;
  struct Held {
    std::string stem;
    int fd;
  };
  std::vector<Held> held_;  // locks of recoverable files being offered

  std::vector<std::string> notes_;
};

// Autosave after a completed step: when the worksheet holds unsaved work
// that differs from the recovery file, the file is written; with nothing
// unsaved it goes. False when a note waits (the write failed, or works
// again).
bool Autosave(UserFiles* files, const Worksheet& ws, const Comparison& versions,
              const SaveMark& mark);
// A stop signal: the record as it stands, made durable; with nothing
// unsaved, this program's files go.
void AutosaveOnStop(UserFiles* files, const Worksheet& ws, const Comparison& versions,
                    const SaveMark& mark);

}  // namespace mv

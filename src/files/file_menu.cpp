#include "files/file_menu.h"

#include <ctime>
#include <string>

#include "files/file_list.h"
#include "shell/colours.h"
#include "shell/failure.h"
#include "storage/comparison_file.h"
#include "storage/disk.h"
#include "storage/file_version.h"
#include "storage/net_format.h"
#include "storage/sheet_lock.h"

namespace mv {

namespace {

void BlankRow23(App& app) {
  app.scr().ShowCursor(false);
  Put(app, 23, 1, Blanks(kCols));
}

// The name prompt at row 23, column 20, and the line typed after it.
void ReadNetFileName(App& app) {
  app.scr().ShowCursor(false);
  Put(app, 23, 20, "        Enter File Name \x11Q\x10 Quit ");
  app.scr().ShowCursor(true);
  app.NetFileName = app.con.ReadLine();
  app.scr().ShowCursor(false);
}

bool IsQuit(const std::string& name) {
  return name == "Q" || name == "q";
}

// The record to the file: the saving message, then the file, which the
// worksheet now counts as saved in.
void WriteSheetFile(App& app, Disk& disk, const std::string& target, const std::string& sheet) {
  // The file's text first: a record that cannot be written fails before
  // anything on the disk is touched. The file is in place before the
  // message, so that row 24 can say where it went.
  const std::string data = WriteNetSheet(app.ws);
  try {
    SaveWholeFile(disk, target, data);
    SaveComparisonBeside(disk, target, app.versions);
  } catch (const Failure&) {
    // The file may be in place all the same (its folder not synced, or its
    // companion not written): it is this program's own at the next save.
    app.lastSaved = WrittenVersion(disk, target, data);
    throw;
  }
  app.mark.file = sheet;
  app.mark.fileVersion = app.lastSaved = WrittenVersion(disk, target, data);
  KeepWorksheet(app.mark);
  const RowCells under = SaveRow(app, 24);
  SelectPair(app, Pair::Warning);
  app.scr().Locate(23, 25);
  app.con.Beep(2000, 3);
  app.scr().Print("         SAVING FILE          ");
  ShowStatusLine(app, "Saved " + NameForScreen(target));
  app.con.Pause(2);
  RestoreRow(app, 24, under);
  SelectPair(app, Pair::Normal);
  BlankRow23(app);
}

// Asks the two rows' question and takes one of the answers, pressed after
// it showed; the rows are blanked again. The answer, a letter upper-cased.
std::string Ask(App& app, std::string_view first, std::string_view second,
                std::string_view answers) {
  app.scr().ShowCursor(false);
  PutQuestionRow(app, 23, first);
  PutQuestionRow(app, 24, second);
  SelectPair(app, Pair::Normal);
  const std::string key = AnswerKey(app.con, answers);
  Put(app, 23, 1, Blanks(kCols));
  Put(app, 24, 1, Blanks(kCols));
  return key;
}

// A time of a file or a lock as the questions show it: the hour and minute,
// with the date before them when it is not today.
std::string ClockText(std::time_t t) {
  std::tm tm{}, today{};
  const std::time_t now = std::time(nullptr);
  localtime_r(&t, &tm);
  localtime_r(&now, &today);
  const bool sameDay = tm.tm_year == today.tm_year && tm.tm_yday == today.tm_yday;
  char buf[32];
  std::strftime(buf, sizeof buf, sameDay ? "%H:%M" : "%m-%d-%Y %H:%M", &tm);
  return buf;
}

// Before a save to target: when another program has written (or removed)
// the file since the worksheet was opened from it or saved to it, asks
// whether to replace it. True to go on with the save.
bool ReplaceChanged(App& app, Disk& disk, const std::string& target) {
  const FileChangeSeen seen = ChangeSince(disk, target, app.mark.fileVersion);
  if (seen.change == FileChange::Same || seen.change == FileChange::Other) return true;
  if (ChangeSince(disk, target, app.lastSaved).change == FileChange::Same) return true;
  const std::string name = NameForScreen(target);
  const std::string what = seen.change == FileChange::Removed
                               ? name + " was removed by another program after you opened it."
                               : name + " was changed by another program at " +
                                     ClockText(static_cast<std::time_t>(seen.modified)) +
                                     ", after you opened it.";
  return Ask(app, what, "Replace it with this worksheet? (Y/N, ESC cancels)", "YN\x1b") == "Y";
}

// Before an open of name: when another running program has it open, asks
// whether to open it all the same. True to go on.
bool OpenHeldFile(App& app, const std::string& name) {
  if (app.lock == nullptr) return true;
  const auto holder = app.lock->HeldElsewhere(DiskOf(app), name, app.settings.LockHours);
  if (!holder) return true;
  return Ask(app,
             NameForScreen(name) + " is open in another program (" + NameForScreen(holder->user) +
                 " on " + NameForScreen(holder->host) + " since " + ClockText(holder->since) + ").",
             "Open it anyway? (Y/N)", "YN") == "Y";
}

}  // namespace

void PutQuestionRow(Ui ui, int row, std::string_view text) {
  std::string line(text.substr(0, kCols));
  line.insert(0, (kCols - line.size()) / 2, ' ');
  line.resize(kCols, ' ');
  Put(ui, row, 1, line, Pair::Status);
}

void FileMenu(App& app) {
  SelectPair(app, Pair::Normal);
  app.scr().ShowCursor(false);
  Put(app, 23, 1, Blanks(76));
  Put(app, 23, 1, Blanks(20));
  WriteMenuKey(app, "S", " Save File");
  app.scr().Print("  ");
  WriteMenuKey(app, "O", " Open File");
  app.scr().Print(" ");
  WriteMenuKey(app, "Q", " Quit                       ");
  app.scr().Locate(23, 60);
  app.scr().ShowCursor(true);
  const std::string choice = app.con.ReadLine();
  app.scr().ShowCursor(false);
  if (choice == "S" || choice == "s") {
    SaveNetSheet(app);
  } else if (choice == "O" || choice == "o") {
    if (SaveFirst(app)) OpenNetSheet(app);
  } else {
    Put(app, 23, 25, Blanks(34));
  }
  app.scr().ShowCursor(false);
  Put(app, 23, 20, Blanks(44));
}

void SaveNetSheet(App& app) {
  SelectPair(app, Pair::Normal);
  BlankRow23(app);
  ReadNetFileName(app);
  BlankRow23(app);
  if (IsQuit(app.NetFileName)) return BlankRow23(app);

  const std::string name = app.NetFileName + ".net";
  Disk& disk = DiskOf(app);
  // An existing entry keeps its own name (A.NET for a typed a).
  std::string target = Cp437ToUtf8(name);
  if (const auto found = FindListedEntry(disk, name)) {
    Put(app, 23, 10,
        "             File Exists  \x11"
        "ENTER\x10 Overwrite \x11Q\x10 Quit          ");
    // Q or ESC keeps the old file; any other key pressed after the question
    // showed overwrites it.
    const std::string key = AnswerKey(app.con);
    if (key == "Q" || key == keys::kEsc) return BlankRow23(app);
    Put(app, 23, 10, Blanks(62));
    target = *found;
  }
  if (!ReplaceChanged(app, disk, target)) return BlankRow23(app);
  WriteSheetFile(app, disk, target, app.NetFileName);
}

void OpenNetSheet(App& app) {
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  Put(app, 1, 30, "NET SHEET FILE NAMES");
  WriteNetListing(app);
  for (;;) {
    app.scr().ShowCursor(false);
    Put(app, 23, 20, Blanks(50));
    ReadNetFileName(app);
    Put(app, 23, 20, Blanks(50));
    app.scr().Clear();
    if (IsQuit(app.NetFileName)) break;

    const auto found = FindListedEntry(DiskOf(app), app.NetFileName + ".net");
    if (!found) {
      Put(app, 23, 25, "       File Not Found         ");
      app.con.Pause(2);
      app.scr().Locate(23, 25);
      continue;
    }
    if (!OpenHeldFile(app, *found)) break;
    FileVersion version;
    ReadNetSheet(ReadFileVersion(DiskOf(app), *found, version), app.ws, NameForScreen(*found));
    std::string damaged;
    app.versions = OpenComparisonBeside(DiskOf(app), *found, damaged);
    if (!damaged.empty()) ShowStatusLine(app, damaged + "; no versions are shown");
    app.mark.file = app.NetFileName;
    app.mark.fileVersion = version;
    KeepWorksheet(app.mark);
    Put(app, 23, 25, "       RETRIEVING FILE        ");
    app.con.Pause(2);
    break;
  }
  BlankRow23(app);
}

bool SaveFirst(App& app) {
  if (!Unsaved(app)) return true;
  const std::string key = Ask(app, "The worksheet has changes that are not saved.",
                              "Save them first? (Y/N, ESC cancels)", "YN\x1b");
  if (key == "N") return true;
  if (key == keys::kEsc) return false;
  // A recovered worksheet's name may be that of a file in another folder:
  // it is asked, as for a worksheet with no name.
  if (app.mark.file.empty() || app.mark.recovered) {
    SaveNetSheet(app);
  } else {
    Disk& disk = DiskOf(app);
    const std::string name = app.mark.file + ".net";
    const auto found = FindListedEntry(disk, name);
    const std::string target = found ? *found : Cp437ToUtf8(name);
    if (ReplaceChanged(app, disk, target)) WriteSheetFile(app, disk, target, app.mark.file);
  }
  // Saved unless the name prompt or the overwrite question was quit.
  return app.mark.pending;
}

void KeepSheetLock(App& app) {
  if (app.lock == nullptr) return;
  const std::string& path = app.mark.fileVersion.path;
  const std::size_t slash = path.rfind('/');
  if (app.mark.recovered || slash == std::string::npos) return app.lock->Release();
  Disk& disk = DiskOf(app);
  const std::string name = path.substr(slash + 1);
  // A file of another folder (a recovered worksheet's) is not locked here.
  if (VersionPath(disk, name) != path) return app.lock->Release();
  app.lock->Hold(disk, name, app.settings.LockHours);
}

void LetGoSheetLock(App& app) {
  if (app.lock != nullptr) app.lock->Release();
}

}  // namespace mv

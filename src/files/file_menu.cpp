#include "files/file_menu.h"

#include <string>

#include "files/file_list.h"
#include "shell/colours.h"
#include "storage/comparison_file.h"
#include "storage/disk.h"
#include "storage/net_format.h"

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
  SaveWholeFile(disk, target, data);
  SaveComparisonBeside(disk, target, app.versions);
  app.mark.file = sheet;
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

// A question on rows 23 and 24 in the status pair, the text in the middle.
void PutQuestionRow(App& app, int row, std::string_view text) {
  std::string line(text);
  line.insert(0, (kCols - line.size()) / 2, ' ');
  line.resize(kCols, ' ');
  Put(app, row, 1, line, Pair::Status);
}

}  // namespace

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
  if (const auto found = FindEntry(disk, name)) {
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
    ReadNetSheet(ReadWholeFile(DiskOf(app), *found), app.ws, NameForScreen(*found));
    std::string damaged;
    app.versions = OpenComparisonBeside(DiskOf(app), *found, damaged);
    if (!damaged.empty()) ShowStatusLine(app, damaged);
    app.mark.file = app.NetFileName;
    KeepWorksheet(app.mark);
    Put(app, 23, 25, "       RETRIEVING FILE        ");
    app.con.Pause(2);
    break;
  }
  BlankRow23(app);
}

bool SaveFirst(App& app) {
  if (!Unsaved(app)) return true;
  app.scr().ShowCursor(false);
  PutQuestionRow(app, 23, "The worksheet has changes that are not saved.");
  PutQuestionRow(app, 24, "Save them first? (Y/N, ESC cancels)");
  SelectPair(app, Pair::Normal);
  const std::string key = AnswerKey(app.con, "YN\x1b");
  Put(app, 23, 1, Blanks(kCols));
  Put(app, 24, 1, Blanks(kCols));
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
    WriteSheetFile(app, disk, found ? *found : Cp437ToUtf8(name), app.mark.file);
  }
  // Saved unless the name prompt or the overwrite question was quit.
  return app.mark.pending;
}

}  // namespace mv

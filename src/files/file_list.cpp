#include "files/file_list.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <vector>

#include "money/figures.h"
#include "shell/colours.h"
#include "shell/failure.h"
#include "shell/letters.h"
#include "shell/numeric.h"
#include "shell/picture.h"
#include "storage/net_format.h"
#include "storage/sheet_lock.h"
#include "worksheet/screen.h"

namespace mv {

namespace {

constexpr int kEntryWidth = 18;
constexpr int kLastEntryRow = 21;  // row 22 takes the free space, row 23 the prompt
constexpr char kHeldMark = '*';
constexpr std::string_view kHeldMeaning = "   * open in another program";

bool IsNetName(const std::string& name) {
  return name.size() > 4 && name[0] != '.' &&
         SameIgnoringCase(std::string_view(name).substr(name.size() - 4), ".net");
}

}  // namespace

namespace {

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A name as the list shows it: what the code page has as it is, a letter
// it lacks as its nearest letter (Ë as E, a letter and its combining mark
// as one), anything else "?".
std::string ListedName(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char b = static_cast<unsigned char>(name[i]);
    std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char c = i + k < name.size() ? static_cast<unsigned char>(name[i + k]) : 0;
      if ((c & 0xC0) != 0x80) {
        len = 1;  // a byte that does not start a whole UTF-8 character stands alone
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    const std::string shown = NameForScreen(name.substr(i, len));
    i += len;
    if (shown != "?" || len == 1) {
      out += shown;
    } else if (IsCombiningMark(cp)) {
      const int both =
          out.empty() ? -1
                      : UnicodeToCp437(ComposeLetter(static_cast<unsigned char>(out.back()), cp));
      if (both > 0) out.back() = static_cast<char>(both);
    } else {
      out += NearestLetter(cp);
    }
  }
  return out;
}

// One entry: the name padded to 8, a point, the extension, and six blanks
// or "<DIR> "; the first blank is the mark of a file another running
// program has open. A longer name is shown whole and takes as many
// 18-column places as it needs, so the columns stay in line.
std::string EntryText(const DirEntry& e, bool held) {
  const std::string shown = ListedName(e.name);
  const std::string base = shown.substr(0, shown.size() - 4);
  const std::string ext = shown.substr(shown.size() - 3);
  std::string text = Padded(base, 8) + "." + ext + (e.isDir ? "<DIR> " : "      ");
  if (held) text[base.size() < 8 ? 12 : base.size() + 4] = kHeldMark;
  const std::size_t places = (text.size() + kEntryWidth - 1) / kEntryWidth;
  return Padded(text, places * kEntryWidth);
}

// The summary rows below the worksheet: label, amount, label, amount. An
// amount too wide for its picture has the room up to the next label, or to
// column 80, and shows stars beyond that rather than a cut figure.
void PutSummaryRow(App& app, int row, const char* left, float a, const char* right, float b) {
  Put(app, row, 3, left);
  Put(app, row, 30, FormatPictureIn("$######.##", {a}, 45 - 30));
  Put(app, row, 45, right);
  Put(app, row, 70, FormatPictureIn("$######.##", {b}, RoomFrom(70)));
}

// What a view clears again afterwards, by line and places in the file.
struct Span {
  int line, first, last;
};
constexpr Span kClearedAfterView[] = {{1, 1, 11}, {2, 1, 11}, {3, 1, 9},  {4, 1, 9},   {5, 1, 8},
                                      {6, 2, 9},  {7, 3, 10}, {9, 3, 13}, {10, 1, 11}, {13, 3, 4}};

void ClearViewedFields(Worksheet& ws) {
  for (const NetItem& item : NetItems())
    for (const Span& s : kClearedAfterView) {
      if (item.line != s.line || item.place < s.first || item.place > s.last) continue;
      if (item.kind == NetItem::Kind::Number) *item.number(ws) = 0;
      if (item.kind == NetItem::Kind::Text) item.text(ws)->clear();
    }
}

std::string ReadNameAfterPrompt(App& app) {
  Put(app, 23, 20, "        Enter File Name \x11Q\x10 Quit ");
  app.scr().ShowCursor(true);
  std::string name = app.con.ReadLine();
  app.scr().ShowCursor(false);
  return name;
}

}  // namespace

Disk& DiskOf(App& app) {
  static Disk current(".");
  return app.disk != nullptr ? *app.disk : current;
}

std::optional<std::string> FindListedEntry(Disk& disk, const std::string& name) {
  if (std::optional<std::string> found = FindEntry(disk, name)) return found;
  for (const DirEntry& e : disk.List())
    if (SameIgnoringCase(ListedName(e.name), name)) return e.name;
  return std::nullopt;
}

bool FileExists(App& app, const std::string& name) {
  return FindEntry(DiskOf(app), name).has_value();
}

void WriteNetListing(App& app) {
  Disk& disk = DiskOf(app);
  RemoveStaleTempFiles(disk);
  Put(app, 3, 1, ListedName(disk.Where()));
  std::vector<DirEntry> entries = disk.List();
  // The lock files there are (hidden, so they are not listed themselves).
  std::set<std::string> locks;
  for (const DirEntry& e : entries)
    if (!e.isDir && e.name.starts_with('.') && e.name.ends_with(".lock")) locks.insert(e.name);
  std::erase_if(entries, [](const DirEntry& e) { return !IsNetName(e.name); });
  if (entries.empty()) throw FileNotFound("There is no net sheet file (NAME.net) in this folder");

  int row = 4, col = 1;
  std::size_t shown = 0;
  bool marked = false;
  for (const DirEntry& e : entries) {
    const bool held = app.lock != nullptr && !e.isDir && locks.contains(LockFileName(e.name)) &&
                      app.lock->HeldElsewhere(disk, e.name, app.settings.LockHours);
    const std::string text = EntryText(e, held);
    const int width = static_cast<int>(text.size());
    if (col > 1 && col + width >= 80) {
      ++row;
      col = 1;
    }
    // A name wider than the screen goes on over the rows below, which it
    // has to itself, so that all of it can be read and typed.
    const int used = static_cast<int>(text.find_last_not_of(' ') + 1);
    const int rows = width > kCols ? (used + kCols - 1) / kCols : 1;
    if (row + rows - 1 > kLastEntryRow) break;
    for (int k = 0; k < rows; ++k) Put(app, row + k, col, std::string_view(text).substr(k * kCols));
    row += rows - 1;
    col = rows > 1 ? kCols + 1 : col + width;
    ++shown;
    marked = marked || held;
  }
  std::string free = " " + std::to_string(disk.FreeBytes()) + " Bytes free";
  if (shown < entries.size())
    free += "   (" + std::to_string(entries.size() - shown) + " more not shown)";
  if (marked) free += kHeldMeaning;
  Put(app, std::min(row, kLastEntryRow) + 1, 1, free);
}

void ViewNetSheetFiles(App& app) {
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
  Put(app, 1, 30, "NET SHEET FILE NAMES");
  WriteNetListing(app);
  app.scr().ShowCursor(false);
  Put(app, 23, 20, Blanks(50));
  app.NetFileName = ReadNameAfterPrompt(app);
  Put(app, 23, 20, Blanks(50));

  if (Upper(app.NetFileName) == "Q") {
    app.scr().Locate(23, 25);
  } else if (const auto found = FindListedEntry(DiskOf(app), app.NetFileName + ".net"); !found) {
    Put(app, 23, 20, "              File Not Found                        ");
    app.con.Pause(5);
  } else {
    // Unsaved work (a failure left it for the main menu) comes back after
    // the view, however it ends: neither a save nor the recovery file at a
    // stop gets the file viewed in its place.
    struct PutBack {
      Worksheet& ws;
      std::optional<Worksheet> work;
      ~PutBack() {
        if (work) ws = std::move(*work);
      }
    } putBack{app.ws, Unsaved(app) ? std::optional<Worksheet>(app.ws) : std::nullopt};
    ReadNetSheet(ReadWholeFile(DiskOf(app), *found), app.ws, NameForScreen(*found));
    const Worksheet& ws = app.ws;
    app.scr().Clear();
    DrawWorksheetLabels(app);
    FigureFileView(app.ws, app.fha, app.settings);
    ShowWorksheetValues(app);
    SelectPair(app, Pair::Normal);
    PutSummaryRow(app, 18, "TOTAL SELLERS COST", ws.SellerTotalCost, "TOTAL BUYERS COST ",
                  ws.BuyerTotalCost);
    PutSummaryRow(app, 19, "SELLING PRICE     ", ws.SalesPrice, "DOWN PAYMENT      ",
                  ws.DownPayment);
    PutSummaryRow(app, 20, "NET PROCEEDS      ", ws.SellerNetProceeds, "BUYERS COST       ",
                  ws.BuyerCashAtClosing);
    Put(app, 23, 22, "     Press ENTER To Continue     ");
    app.con.WaitKey();
    if (putBack.work) return;
  }
  ClearViewedFields(app.ws);
}

}  // namespace mv

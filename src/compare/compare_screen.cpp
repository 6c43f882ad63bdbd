#include "compare/compare_screen.h"

#include <string>
#include <string_view>

#include "compare/compare_report.h"
#include "compare/compare_table.h"
#include "files/file_menu.h"
#include "shell/colours.h"
#include "shell/entry.h"
#include "shell/failure.h"
#include "shell/number.h"
#include "shell/numeric.h"
#include "worksheet/autosave.h"

namespace mv {

namespace {

constexpr int kColumns = 1 + kVersionCount;
constexpr int kFirstInputRow = 2;                          // screen row of the first entry
constexpr int kRuleRow = kFirstInputRow + kCompareInputs;  // the line under the entries
constexpr int kFirstFigureRow = kRuleRow + 1;
constexpr int kHintRow = 23;
constexpr int kKeysRow = 25;

const std::string kDelete = std::string("\0S", 2);
constexpr std::string_view kAmountStarts = ".0123456789-$,";

int ScreenRow(int row) {
  return row < kCompareInputs ? kFirstInputRow + row : kFirstFigureRow + row - kCompareInputs;
}
int ScreenCol(int column) {
  return kCompareLabelWidth + 1 + column * kCompareCellWidth;
}

bool IsCodeRow(int row) {
  return row == static_cast<int>(CompareRow::LoanType) ||
         row == static_cast<int>(CompareRow::FeeFinanced);
}

// Row 23 while the cursor is on an entry.
std::string_view HintOf(int row, bool fha) {
  switch (static_cast<CompareRow>(row)) {
    case CompareRow::DownPayment:
      return fha ? "FHA: type the down payment above the FHA minimum, as item 6 takes it"
                 : "Type the down payment and press ENTER";
    case CompareRow::LoanType:
      return "1 Conventional   2 FHA   3 VA";
    case CompareRow::FeeFinanced:
      return "Y the PMI/MIP/VA fee is financed, N it is paid at closing";
    case CompareRow::FeePct:
      return fha ? "The FHA mortgage insurance percent" : "The PMI or VA fee percent";
    default:
      return "Type the amount and press ENTER";
  }
}

class CompareScreen {
 public:
  explicit CompareScreen(App& app) : app_(app) { Refigure(); }

  void Run() {
    DrawAll();
    for (;;) {
      DrawCell(column_, row_, true);
      DrawHint();
      const std::string key = app_.con.WaitKey();
      DrawCell(column_, row_, false);
      if (key == keys::kEsc) return;
      if (key == keys::kEnter || key == keys::kDown) {
        row_ = (row_ + 1) % kCompareInputs;
      } else if (key == keys::kUp) {
        row_ = (row_ + kCompareInputs - 1) % kCompareInputs;
      } else if (key == keys::kTab || key == keys::kRight) {
        Across(1);
      } else if (key == keys::kShiftTab || key == keys::kLeft) {
        Across(-1);
      } else if (key == kDelete) {
        Change([](Version& v) { v = Version{}; });
      } else if (key == "W" || key == "w") {
        if (MakeWorksheet()) return;
      } else if (key == "P" || key == "p") {
        PrintComparison(Desk(), columns_);
        DrawFooter();
      } else if (key == "V" || key == "v") {
        ViewComparison(Desk(), columns_);
        DrawFooter();
      } else if (row_ == static_cast<int>(CompareRow::LoanType) && key >= "1" && key <= "3" &&
                 key.size() == 1) {
        Change([&key](Version& v) {
          v.LoanType = key;
          // A conventional loan has no FHA down payment, as item 4 has it.
          if (key == "1") v.AdditionalDownPayment = 0;
        });
      } else if (row_ == static_cast<int>(CompareRow::FeeFinanced) &&
                 (key == "Y" || key == "y" || key == "N" || key == "n")) {
        Change([&key](Version& v) { v.FeeFinanced = Upper(key); });
      } else if (!IsCodeRow(row_) && key.size() == 1 &&
                 kAmountStarts.find(key[0]) != std::string_view::npos) {
        TypeEntry(key);
      }
    }
  }

 private:
  int VersionIndex() const { return column_ - 1; }
  Version& Current() { return app_.versions.versions[static_cast<std::size_t>(VersionIndex())]; }
  PrintDesk Desk() { return PrintDeskOf(app_); }

  void Refigure() {
    columns_ = FigureComparison(app_.ws, app_.fha, app_.settings, app_.versions);
    for (int row = 0; row < kCompareRows; ++row) now_[row] = CompareCell(columns_, 0, row);
  }

  void Across(int step) { column_ = (column_ - 1 + step + kVersionCount) % kVersionCount + 1; }

  // A change to the version under the cursor: an empty one starts as the
  // worksheet's entries. The version alone is worked out again and drawn,
  // and the change is a step of its own.
  template <class Edit>
  void Change(Edit edit) {
    Version& v = Current();
    const Version before = v;
    if (!v.used) v = VersionOf(app_.ws);
    edit(v);
    if (v == before) return;
    const std::size_t i = static_cast<std::size_t>(VersionIndex());
    columns_.used[i] = v.used;
    if (v.used) columns_.versions[i] = FigureVersion(app_.ws, app_.fha, app_.settings, v);
    DrawColumn(column_);
    BeginStep(app_);
    Autosave(app_);
  }

  // The field editor's bar over the cell, the keys typed into it; ENTER
  // ends the entry and moves down, TAB and shift-TAB end it and move
  // across, ESC lets it go. An empty entry changes nothing.
  void TypeEntry(std::string typed) {
    ScreenModel& scr = app_.scr();
    const int row = ScreenRow(row_), col = ScreenCol(column_);
    Put(app_, row, col, Blanks(kCompareCellWidth), Pair::Status);
    SelectPair(app_, Pair::Normal);
    std::string key;
    for (;;) {
      Put(app_, row, col + 1, typed);
      scr.Locate(row, col + 1 + static_cast<int>(typed.size()));
      scr.ShowCursor(true);
      key = app_.con.WaitKey();
      if (key == keys::kBackspace || key == "\x7f") {
        if (!typed.empty()) {
          typed.pop_back();
          Put(app_, row, col + 1 + static_cast<int>(typed.size()), " ");
        }
        continue;
      }
      if (key == keys::kEnter || key == keys::kTab || key == keys::kShiftTab || key == keys::kEsc)
        break;
      if (IsPrintableKey(key) && typed.size() + 1 < static_cast<std::size_t>(kCompareCellWidth))
        typed += key;
    }
    scr.ShowCursor(false);
    DrawCell(column_, row_, false);
    if (key == keys::kEsc) return;
    if (!typed.empty()) Store(typed);
    if (key == keys::kEnter) row_ = (row_ + 1) % kCompareInputs;
    if (key == keys::kTab) Across(1);
    if (key == keys::kShiftTab) Across(-1);
  }

  // The typed amount as the worksheet's amount entries convert it; one a
  // stored amount cannot hold is refused and the entry kept.
  void Store(const std::string& typed) {
    float value = 0;
    try {
      value = mv::Store(ParseNumber(FilterChars(typed, kAmountChars)));
    } catch (const Failure& e) {
      Tell(std::string(e.what()) + ": the entry is kept");
      return;
    }
    const int row = row_;
    Change([row, value](Version& v) { *VersionEntry(v, row) = value; });
  }

  // W: the version under the cursor becomes the worksheet, once the
  // worksheet's unsaved changes have been saved or let go; the worksheet
  // is unsaved then.
  bool MakeWorksheet() {
    const std::size_t i = static_cast<std::size_t>(VersionIndex());
    if (!columns_.used[i]) return false;
    const VersionFigures& f = columns_.versions[i];
    if (f.Failed()) {
      Tell(f.why);
      return false;
    }
    // The versions stay whatever W does: only the worksheet's own changes
    // would be lost.
    const SaveMark& mark = app_.mark;
    const bool changed = !mark.pending && (mark.recovered || !(app_.ws == mark.kept));
    if (changed && !SaveFirst(app_)) {
      DrawFooter();
      return false;
    }
    if (app_.mark.pending) {
      app_.mark.kept = app_.ws;
      app_.mark.keptVersions = app_.versions;
      app_.mark.pending = false;
    }
    app_.ws = f.ws;
    app_.fha = f.fha;
    return true;
  }

  // A line on row 24 for two seconds, with a beep, then the row as it was.
  void Tell(std::string_view why) {
    const RowCells under = SaveRow(app_, 24);
    app_.con.Beep(2500, 2);
    ShowStatusLine(app_, why);
    app_.con.Pause(2);
    RestoreRow(app_, 24, under);
  }

  // A version's entry that differs from the worksheet's shows bright, the
  // reason of a failed one in the warning pair.
  void DrawCell(int column, int row, bool cursor) {
    const std::string text = CompareCell(columns_, column, row);
    const bool version = column > 0 && columns_.used[static_cast<std::size_t>(column - 1)];
    Pair pair = Pair::Normal;
    if (cursor)
      pair = Pair::Status;
    else if (version && row < kCompareInputs && text != now_[row])
      pair = Pair::Bright;
    else if (version && row >= kCompareInputs &&
             columns_.versions[static_cast<std::size_t>(column - 1)].Failed())
      pair = Pair::Warning;
    Put(app_, ScreenRow(row), ScreenCol(column), text, pair);
  }

  void DrawColumn(int column) {
    for (int row = 0; row < kCompareRows; ++row) DrawCell(column, row, false);
  }

  void DrawHint() {
    const bool fha = IsFhaLoan(columns_.used[static_cast<std::size_t>(VersionIndex())]
                                   ? columns_.versions[static_cast<std::size_t>(VersionIndex())].ws
                                   : app_.ws);
    std::string hint(HintOf(row_, fha));
    hint.insert(0, (kCols - hint.size()) / 2, ' ');
    hint.resize(kCols, ' ');
    Put(app_, kHintRow, 1, hint, Pair::Normal);
  }

  void DrawFooter() {
    SelectPair(app_, Pair::Normal);
    Put(app_, 24, 1, Blanks(kCols));
    DrawHint();
    Put(app_, kKeysRow, 1, " ");
    WriteMenuKey(app_, "ENTER", "Down ");
    WriteMenuKey(app_, "TAB", "Across ");
    WriteMenuKey(app_, "Del", "Clear ");
    WriteMenuKey(app_, "W", "Worksheet ");
    WriteMenuKey(app_, "P", "Print ");
    WriteMenuKey(app_, "V", "View ");
    WriteMenuKey(app_, "ESC", "Back");
    app_.scr().Print(Blanks(kCols + 1 - app_.scr().Col()));
    app_.scr().ShowCursor(false);
  }

  void DrawAll() {
    ScreenModel& scr = app_.scr();
    scr.ShowCursor(false);
    SelectPair(app_, Pair::Normal);
    scr.Clear();
    std::string head(" COMPARE");
    head.resize(kCompareLabelWidth, ' ');
    for (int column = 0; column < kColumns; ++column) {
      const std::string name = CompareColumnName(column);
      head += std::string(static_cast<std::size_t>(kCompareCellWidth) - name.size(), ' ') + name;
    }
    head.resize(kCols, ' ');
    Put(app_, 1, 1, head, Pair::Status);
    SelectPair(app_, Pair::Normal);
    for (int row = 0; row < kCompareRows; ++row) Put(app_, ScreenRow(row), 1, CompareLabel(row));
    Put(app_, kRuleRow, 2, std::string(kCols - 2, cp437::kHorizontal));
    for (int column = 0; column < kColumns; ++column) DrawColumn(column);
    DrawFooter();
  }

  App& app_;
  CompareColumns columns_;
  std::string now_[kCompareRows];  // the worksheet's column, which nothing here changes
  int column_ = 1;                 // version 2
  int row_ = 0;                    // its sale price
};

}  // namespace

void RunComparison(App& app) {
  CompareScreen(app).Run();
  SelectPair(app, Pair::Normal);
  app.scr().Clear();
}

}  // namespace mv

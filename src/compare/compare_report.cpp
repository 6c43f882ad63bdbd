/*
 * Lays out the version comparison as one page of text and sends it through a printer channel.
 * Printing and viewing share the same page routine: one gives it a channel to the desk's printer,
 * the other collects the bytes for the viewer. Cell texts come already padded from the comparison
 * table, and a channel that keeps tables also gets the head and each table row as separate cells.
 */
#include "compare/compare_report.h"

#include <string>
#include <vector>

#include "reports/csv_table.h"
#include "reports/report_view.h"
#include "shell/picture.h"

namespace mv {

namespace {

constexpr int kColumns = 1 + kVersionCount;

// An unused version's name becomes as many blanks, so the columns keep their places. The width
// subtraction is unsigned, so a column name must not be longer than the cell.
std::string HeadRow(const CompareColumns& c) {
  std::string line(" COMPARE");
  line.resize(kCompareLabelWidth, ' ');
  for (int col = 0; col < kColumns; ++col) {
    const bool shown = col == 0 || c.used[static_cast<std::size_t>(col - 1)];
    const std::string head = CompareColumnName(col);
    line += std::string(static_cast<std::size_t>(kCompareCellWidth) - head.size(), ' ') +
            (shown ? head : std::string(head.size(), ' '));
  }
  return line;
}

// The table's head for a CSV table: the columns the page names.
std::vector<std::string> HeadCells(const CompareColumns& c) {
  std::vector<std::string> cells{"COMPARE"};
  for (int col = 0; col < kColumns; ++col) {
    const bool shown = col == 0 || c.used[static_cast<std::size_t>(col - 1)];
    // An unused version still gets an empty cell, which keeps the head as long as the rows under
    // it.
    cells.push_back(shown ? CompareColumnName(col) : "");
  }
  return cells;
}

// A row of the table on the page, and the same row for a port that keeps
// tables.
void TableRow(const CompareColumns& c, int row, PrinterChannel& ch) {
  const bool table = ch.KeepsTables();
  std::string line(CompareLabel(row));
  std::vector<std::string> cells;
  if (table) cells.push_back(CsvLabel(CompareLabel(row)));
  for (int col = 0; col < kColumns; ++col) {
    line += CompareCell(c, col, row);
    if (table) cells.push_back(CompareCsvCell(c, col, row));
  }
  // Unused versions at the right end leave only blanks, which are cut from the printed line; the
  // table cells keep their empty places.
  line.erase(line.find_last_not_of(' ') + 1);
  ch.Text(line);
  ch.LineEnd();
  if (table) ch.Row(cells);
}

}  // namespace

void PrintComparisonReport(const CompareColumns& c, const Date& today, PrinterChannel& ch) {
  const auto line = [&](std::string_view text) {
    ch.Text(text);
    ch.LineEnd();
  };
  const Worksheet& ws = c.now;
  ch.Open();
  ch.Kind("compare", ws);
  ch.Send(Sequence::ReportSetUp);
  ch.Letterhead();
  line("");
  line("                              SIDE-BY-SIDE COMPARISON");
  line("");
  line(std::string(34, ' ') + DateText(today));
  line("");
  line(FormatPicture(" BUYER:    \\                             \\  SELLER: &",
                     {ws.BuyerName, ws.SellerName}));
  line(FormatPicture(" PROPERTY: &", {ws.PropertyAddress}));
  line("");
  line(HeadRow(c));
  if (ch.KeepsTables()) ch.Row(HeadCells(c));
  for (int row = 0; row < kCompareInputs; ++row) TableRow(c, row, ch);
  line(" " + std::string(kCompareLabelWidth - 1 + kColumns * kCompareCellWidth, '-'));
  for (int row = kCompareInputs; row < kCompareRows; ++row) TableRow(c, row, ch);
  line("");
  line(" Each version is the worksheet with the entries shown changed; its figures");
  line(" are worked out as the worksheet works out its own.");
  ch.Send(Sequence::PageEnd);
  ch.Close();
}

void PrintComparison(const PrintDesk& desk, const CompareColumns& c) {
  // A failed check returns before the channel and the run exist.
  if (!CheckPrinter(desk)) return;
  PrinterChannel ch(*desk.printer, desk.printerType);
  ch.SetHeading(desk.heading);
  ReportRun run(desk, "Comparison");
  PrintComparisonReport(c, desk.ui.con.Today(), ch);
  run.Done();
}

void ViewComparison(const PrintDesk& desk, const CompareColumns& c) {
  const Date today = desk.ui.con.Today();
  const std::string bytes = ReportBytes(desk.printerType, [&](PrinterChannel& ch) {
    ch.SetHeading(desk.heading);
    PrintComparisonReport(c, today, ch);
  });
  // Printing from the viewer builds the page anew, with its own readiness check and date, instead
  // of sending these bytes.
  if (ViewReport(desk.ui, desk.printerType, bytes)) PrintComparison(desk, c);
}

}  // namespace mv

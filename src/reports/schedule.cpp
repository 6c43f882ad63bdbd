/*
 * Lays the amortization schedule out on a printer channel and offers two ways to it: onto the
 * desk's printer, or into memory and from there to the screen. Both go through PrintSchedule,
 * which opens the channel, writes the heading, loops over the Schedule's payments and ends the
 * page. The printing way hands it a question that can stop the loop; the viewing way hands it
 * none. P in the view prints afresh from the worksheet, not from the bytes already shown.
 */
#include "reports/schedule.h"

#include "money/schedule.h"
#include "reports/csv_table.h"
#include "reports/report_view.h"
#include "shell/numeric.h"
#include "shell/picture.h"

namespace mv {
namespace {

// Payment rows and the yearly summary share this picture, so a changed width has to be matched in
// both sets of column headings.
constexpr std::string_view kPaymentLine =
    "       ####       #######.###   #######.###   #######.###   #######.### ";

// A heading figure too wide for its picture keeps to the picture's width.
std::string Fitted(std::string_view picture, std::initializer_list<PicValue> values) {
  return FormatPictureIn(picture, values, static_cast<int>(picture.size()));
}

void Heading(const Worksheet& ws, const Date& today, PrinterChannel& ch, const Schedule& schedule) {
  const auto line = [&](std::string_view text) {
    ch.Text(text);
    ch.LineEnd();
  };
  line("");
  line("                               AMORTIZATION SCHEDULE ");
  line("");
  line("");
  line("");
  line(std::string(34, ' ') + DateText(today));
  line("");
  line(FormatPicture("      FOR: \\                             \\                              ",
                     {ws.BuyerName}));
  line(FormatPicture("      PROPERTY ADDRESS: \\                              \\                ",
                     {ws.PropertyAddress}));
  line(Fitted("      LOAN INTEREST RATE: ###.## %       YEARS FINANCED: ##         ",
              {ws.InterestRate, ws.TermYears}));
  line(Fitted("      MONTHLY PAYMENT  (principal and interest):               #####.##   ",
              {schedule.Payment()}));
  line(Fitted("      TOTAL MONTHLY PAYMENT (Pri., Int., Ins., Tax, PMI, Fee): #####.##   ",
              {schedule.TotalPayment()}));
  line("");
  line("");
  line(kScheduleColumns[0]);
  line(kScheduleColumns[1]);
  line("");
}

void Summary(PrinterChannel& ch, const SchedulePayment& p) {
  ch.LineEnd();
  ch.LineEnd();
  for (std::string_view heading : kScheduleSummaryColumns) {
    ch.Text(heading);
    ch.LineEnd();
  }
  // Same places as a payment row, other figures: the ending balance instead of the beginning one,
  // and the year's interest and principal instead of the payment's.
  ch.Number(kPaymentLine, {p.number, p.ending, p.yearInterest, p.yearPrincipal, p.totalInterest});
  ch.LineEnd();
  ch.LineEnd();
  ch.LineEnd();
}

}  // namespace

void PrintSchedule(const Worksheet& ws, const AmortizationValues& v, const Date& today,
                   PrinterChannel& ch, const std::function<bool()>& stop) {
  // Leaving before Open keeps the channel without a byte, and the view then shows nothing.
  if (!HasSchedule(ws)) return;
  Schedule schedule(ws, v);
  ch.Open();
  ch.Kind("schedule", ws);
  ch.Send(Sequence::ReportSetUp);
  ch.Letterhead();
  Heading(ws, today, ch, schedule);
  ch.Row({"Number", "Payment", "Principal", "Interest", "Balance"});
  for (;;) {
    const SchedulePayment p = schedule.Pay();
    ch.Number(kPaymentLine, {p.number, p.balance, p.interest, p.principal, p.totalInterest});
    ch.LineEnd();
    // The table row is not a copy of the printed one: it adds the payment, as interest plus
    // principal, and gives the balance after the payment instead of before it.
    if (ch.KeepsTables())
      ch.Row({CsvFigure(p.number, "#"),
              CsvFigure(Store(static_cast<double>(p.interest) + p.principal)),
              CsvFigure(p.principal), CsvFigure(p.interest), CsvFigure(p.ending)});
    // The summary comes before the test for the last payment, so a summary due on that payment is
    // still printed.
    if (p.summary) Summary(ch, p);
    if (p.last) break;
    schedule.Advance();
    if (stop && stop()) break;
  }
  // Reached after an early stop as well as after the last payment, so a cut-off schedule still
  // ends its page and closes the channel.
  ch.Send(Sequence::PageEnd);
  ch.Close();
}

void PrintAmortizationSchedule(const PrintDesk& desk, const Worksheet& ws,
                               const AmortizationValues& v) {
  if (!CheckPrinter(desk) || !HasSchedule(ws)) return;
  PrinterChannel ch(*desk.printer, desk.printerType);
  ch.SetHeading(desk.heading);
  ReportRun run(desk, "Amortization schedule", true);
  Console& con = desk.ui.con;
  PrintSchedule(ws, v, con.Today(), ch, [&] {
    if (run.StopAsked() || desk.printer->Cancelled()) return true;
    return con.KeyWaiting() && con.PollKey() == keys::kEsc;
  });
  run.Done();
}

void LookAtAmortizationSchedule(const PrintDesk& desk, const Worksheet& ws,
                                const AmortizationValues& v) {
  const Date today = desk.ui.con.Today();
  const std::string bytes = ReportBytes(desk.printerType, [&](PrinterChannel& ch) {
    ch.SetHeading(desk.heading);
    PrintSchedule(ws, v, today, ch);
  });
  if (ViewReport(desk.ui, desk.printerType, bytes)) PrintAmortizationSchedule(desk, ws, v);
}

}  // namespace mv

// The printed amortization schedule (P and L in the amortize menu).
#pragma once

#include <functional>
#include <string_view>

#include "reports/printer.h"
#include "reports/printer_check.h"
#include "shell/date.h"
#include "state/amortization_values.h"
#include "state/record.h"

namespace mv {

// The column headings over the payments, and the two heading lines of each
// year's summary. The page layout of the PDF, the view and the text finds
// the schedule's parts by them.
inline constexpr std::string_view kScheduleColumns[] = {
    "      PAYMENT       BEGINNING    INTEREST      PRINCIPAL     TOTAL      ",
    "      NUMBER        BALANCE      AMOUNT.       AMOUNT        INTEREST   "};
inline constexpr std::string_view kScheduleSummaryColumns[] = {
    "      PAYMENT       ENDING       12 MONTHS     12 MONTHS     TOTAL      ",
    "      NUMBER        BALANCE      INTEREST      PRINCIPAL     INTEREST   "};

// The schedule of the worksheet's loan in the amortization worksheet's mode
// onto the channel, dated today, heading to page end, the channel opened
// and closed: no screen and no keys. stop, asked after every payment but
// the last, ends the schedule early (its page is still ended). Nothing is
// printed without a loan, a rate and a term above 0; a term with too many
// payments to count fails (RunTimeFailure) before any byte.
void PrintSchedule(const Worksheet& ws, const AmortizationValues& v, const Date& today,
                   PrinterChannel& ch, const std::function<bool()>& stop = {});

// P: the readiness check, then the schedule onto the desk's printer; ESC
// ends it after the payment it is at.
void PrintAmortizationSchedule(const PrintDesk& desk, const Worksheet& ws,
                               const AmortizationValues& v);

// L: the schedule on the screen as it would print; P there prints it.
void LookAtAmortizationSchedule(const PrintDesk& desk, const Worksheet& ws,
                                const AmortizationValues& v);

}  // namespace mv

// The uses that need no terminal: printing one report of a saved worksheet
// (--print) and showing its worksheet screen as text (--show). Both open the
// file as the file menu does, all or nothing, and work it out as the
// worksheet does after an open; --print then prints straight from the
// record, --show draws the screen on a console with no terminal behind it.
#pragma once

#include <cstdio>
#include <string>

#include "reports/printer_port.h"
#include "state/settings.h"

namespace mv {

// --print: report is S (seller's estimate), B (buyer's), W (the FHA
// worksheet), A (the amortization schedule of the worksheet's loan) or C
// (the side-by-side comparison of the versions in its companion file),
// dated today, sent to port with the settings' printer type: the bytes of
// the same report printed from the worksheet. 0 when it was printed; 1 with
// err set to one line (newline ended) naming the file or the destination and
// the cause, and nothing sent.
int PrintSavedWorksheet(char report, const std::string& file, PrinterPort& port,
                        const Settings& settings, std::string& err);

// --show: the worksheet's 25 screen rows, 80 columns each, as UTF-8 lines
// written to out and flushed. 0, or 1 with the line in err as for --print.
int ShowSavedWorksheet(const std::string& file, const Settings& settings, std::FILE* out,
                       std::string& err);

}  // namespace mv

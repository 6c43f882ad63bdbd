// A look at a report before it is printed: its pages on the screen, line
// for line as the printer type lays them out (the same layout the pdf: and
// text: destinations draw), moved through with the arrow and page keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "reports/printer.h"
#include "shell/ui.h"

namespace mv {

// The bytes a report sends, printed into memory: print gets a channel of
// the printer type onto a printer that is always ready. Nothing else is
// touched, so a report printed from a copy of the record changes nothing.
std::string ReportBytes(int printerType, const std::function<void(PrinterChannel&)>& print);

// Shows the report page by page on rows 1 to 24, with the page, the lines
// shown and the keys on row 25. PgDn or Space moves a screen down, PgUp a
// screen up, the down and up arrows a line (each on into the next page or
// back), Home and End to the report's first and last line, ] and [ to the
// top of the next and the previous page; the right and left arrows move
// sideways along lines wider than the screen. P or ESC leave, with the
// screen as it was; true for P. A report without bytes shows nothing. The
// pages are laid out for the printer type.
bool ViewReport(Ui ui, int printerType, std::string_view bytes);

}  // namespace mv

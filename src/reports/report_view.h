// A look at a report before it is printed: its pages on the screen, line
// for line as the printer type lays them out (the same layout the pdf: and
// text: destinations draw), moved through with the arrow and page keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "state/app.h"

namespace mv {

// The bytes print would send to the printer. It runs on a copy of the
// program's state with a console of its own (no keys, the same date) and a
// printer in memory, so laying a report out changes nothing: not the
// record, not the screen, and no key typed ahead is taken.
std::string ReportBytes(App& app, const std::function<void(App&)>& print);

// Shows the report page by page on rows 1 to 24, with the page number and
// the keys on row 25: PgDn and PgUp turn the pages, the down and up arrows
// move a line (on into the next page or back), the right and left arrows
// move sideways along lines wider than the screen. P or ESC leave, with
// the screen as it was; true for P. A report without bytes shows nothing.
bool ViewReport(App& app, std::string_view bytes);

}  // namespace mv

// Laid-out report pages drawn as a PDF: Letter pages, DejaVu Sans Mono
// embedded, every character in its cell at the pitch it was printed at.
#pragma once

#include <string>
#include <vector>

#include "reports/print_layout.h"

namespace mv {

// The PDF's bytes; false (and a reason) when cairo could not make it.
bool RenderPdf(const std::vector<PrintPage>& pages, std::string& pdf, std::string& error);

}  // namespace mv

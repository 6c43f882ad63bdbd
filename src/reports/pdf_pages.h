// Laid-out report pages drawn as a PDF: Letter pages, DejaVu Sans Mono
// embedded, every character in its cell at the pitch it was printed at.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "reports/print_layout.h"

namespace mv {

// The document's own entries (UTF-8); an empty one is left out, and the
// creation date is the time made (created 0: now).
struct PdfInfo {
  std::string title, author, creator;
  std::time_t created = 0;
};

// The PDF's bytes; false (and a reason) when cairo could not make it.
bool RenderPdf(const std::vector<PrintPage>& pages, std::string& pdf, std::string& error,
               const PdfInfo& info = {});

}  // namespace mv

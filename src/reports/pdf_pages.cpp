#include "reports/pdf_pages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "reports/cairo_library.h"

namespace mv {
namespace {

constexpr double kPoints = 72;  // to the inch
constexpr const char* kFace = "DejaVu Sans Mono";
constexpr double kBaseline = 9;  // points below the top of a line
// At 8 lines per inch a face as wide as a 10-pitch cell is taller than the
// line: its height is held to this much of the line spacing, its width kept.
constexpr double kMostHeight = 0.95;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

int Cells(const PrintRun& run) {
  return static_cast<int>(std::count_if(run.text.begin(), run.text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// How much a line is narrowed to fit between the margins: 1 for a line
// that fits, as every line of this program's reports does.
double FitScale(const PrintLine& line) {
  double width = 0;
  for (const PrintRun& run : line.runs) width = std::max(width, run.x + Cells(run) / run.cpi);
  return width > kPrintableWidth ? kPrintableWidth / width : 1;
}

void DrawLine(const CairoLibrary& c, cairo_t* cr, const PrintLine& line, double advance) {
  const double scale = FitScale(line);
  for (const PrintRun& run : line.runs) {
    c.select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                       run.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    const double size = kPoints / run.cpi / advance;
    cairo_matrix_t m;
    c.matrix_init_scale(&m, size * scale, std::min(size, kMostHeight * kPoints / line.lpi));
    c.set_font_matrix(cr, &m);
    c.move_to(cr, (kPaperMargin + run.x * scale) * kPoints,
              (kPaperMargin + line.y) * kPoints + kBaseline);
    c.show_text(cr, run.text.c_str());
  }
}

// Whether the face fontconfig gives for kFace draws every character of the
// pages, in both weights, in cells of one width: without DejaVu Sans Mono
// or another monospaced face the columns would not line up.
bool OneWidth(const CairoLibrary& c, cairo_t* cr, const std::vector<PrintPage>& pages) {
  std::set<std::string> characters = {"i", "W"};
  for (const PrintPage& page : pages)
    for (const PrintLine& line : page.lines)
      for (const PrintRun& run : line.runs)
        for (std::size_t i = 0, n = 1; i < run.text.size(); i += n) {
          for (n = 1; i + n < run.text.size() &&
                      (static_cast<unsigned char>(run.text[i + n]) & 0xC0) == 0x80;
               ++n) {
          }
          characters.insert(run.text.substr(i, n));
        }
  for (const cairo_font_weight_t weight : {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD}) {
    c.select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, weight);
    c.set_font_size(cr, 1);
    double width = -1;
    for (const std::string& character : characters) {
      cairo_text_extents_t extents;
      c.text_extents(cr, character.c_str(), &extents);
      if (width < 0) width = extents.x_advance;
      if (std::abs(extents.x_advance - width) > 1e-6) return false;
    }
  }
  return true;
}

void SetInfo(const CairoLibrary& c, cairo_surface_t* surface, const PdfInfo& info) {
  const struct {
    cairo_pdf_metadata_t entry;
    const std::string& text;
  } entries[] = {{CAIRO_PDF_METADATA_TITLE, info.title},
                 {CAIRO_PDF_METADATA_AUTHOR, info.author},
                 {CAIRO_PDF_METADATA_CREATOR, info.creator}};
  for (const auto& e : entries)
    if (!e.text.empty()) c.pdf_surface_set_metadata(surface, e.entry, e.text.c_str());
  if (info.created == 0) return;
  std::tm utc{};
  ::gmtime_r(&info.created, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
  c.pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date);
}

}  // namespace

bool RenderPdf(const std::vector<PrintPage>& pages, std::string& pdf, std::string& error,
               const PdfInfo& info) {
  pdf.clear();
  const CairoLibrary* library = Cairo(error);
  if (library == nullptr) return false;
  const CairoLibrary& c = *library;
  std::unique_ptr<cairo_surface_t, decltype(c.surface_destroy)> surface(
      c.pdf_surface_create_for_stream(Append, &pdf, kPaperWidth * kPoints, kPaperHeight * kPoints),
      c.surface_destroy);
  SetInfo(c, surface.get(), info);
  std::unique_ptr<cairo_t, decltype(c.destroy)> cr(c.create(surface.get()), c.destroy);
  if (!OneWidth(c, cr.get(), pages)) {
    error = "no monospaced font: " + std::string(kFace) + " is not installed";
    pdf.clear();
    return false;
  }
  // The advance of the face at size 1: a monospaced face has one for all.
  c.select_font_face(cr.get(), kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  c.set_font_size(cr.get(), 1);
  cairo_font_extents_t extents;
  c.font_extents(cr.get(), &extents);
  const double advance = extents.max_x_advance > 0 ? extents.max_x_advance : 0.6;
  c.set_source_rgb(cr.get(), 0, 0, 0);
  for (const PrintPage& page : pages) {
    for (const PrintLine& line : page.lines) DrawLine(c, cr.get(), line, advance);
    c.show_page(cr.get());
  }
  cairo_status_t status = c.status(cr.get());
  cr.reset();
  c.surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = c.surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = c.status_to_string(status);
    pdf.clear();
    return false;
  }
  return true;
}

}  // namespace mv

// The cairo functions the PDF reports draw with, looked up in the library
// when the first PDF is made: the program starts without cairo and the
// libraries it brings (fontconfig, freetype, X11, ...).
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

namespace mv {

// Each function the reports use, by its name less the "cairo_".
// clang-format off
#define MV_CAIRO_FUNCTIONS(X) \
  X(create) X(destroy) X(font_extents) X(matrix_init_scale) X(move_to) \
  X(pdf_surface_create_for_stream) X(pdf_surface_set_metadata) X(select_font_face) X(set_font_matrix) \
  X(set_font_size) X(set_source_rgb) X(show_page) X(show_text) X(status) \
  X(status_to_string) X(surface_destroy) X(surface_finish) X(surface_status) \
  X(text_extents)
// clang-format on

struct CairoLibrary {
#define MV_CAIRO_MEMBER(name) decltype(&::cairo_##name) name;
  MV_CAIRO_FUNCTIONS(MV_CAIRO_MEMBER)
#undef MV_CAIRO_MEMBER
};

// The library's functions, loaded by the first call that finds them; nullptr
// and the reason in error when the library or one of its functions is not
// there (the next call tries again).
const CairoLibrary* Cairo(std::string& error);

// For the tests: the library file the next call of Cairo loads ("" for the
// usual libcairo.so.2).
void UseCairoLibraryFile(std::string file);

}  // namespace mv

#include "reports/cairo_library.h"

#include <dlfcn.h>

#include <optional>

namespace mv {
namespace {

constexpr const char* kLibraryFile = "libcairo.so.2";

struct Loaded {
  std::string file = kLibraryFile;
  std::optional<CairoLibrary> library;
};

Loaded& State() {
  static Loaded state;
  return state;
}

// The library stays loaded to the end: cairo and fontconfig keep state
// (font caches, the PDF surface's fonts) that closing it would pull away.
// A file without all the functions is closed again before any is used.
std::optional<CairoLibrary> Load(const std::string& file) {
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  CairoLibrary lib{};
  bool complete = true;
#define MV_CAIRO_LOOKUP(name)                                                       \
  lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handle, "cairo_" #name)); \
  complete = complete && lib.name != nullptr;
  MV_CAIRO_FUNCTIONS(MV_CAIRO_LOOKUP)
#undef MV_CAIRO_LOOKUP
  if (complete) return lib;
  ::dlclose(handle);
  return std::nullopt;
}

}  // namespace

const CairoLibrary* Cairo(std::string& error) {
  Loaded& state = State();
  if (!state.library) state.library = Load(state.file);
  if (state.library) return &*state.library;
  error = "the PDF library " + state.file + " could not be loaded";
  return nullptr;
}

void UseCairoLibraryFile(std::string file) {
  Loaded& state = State();
  state.file = file.empty() ? kLibraryFile : std::move(file);
  state.library.reset();
}

}  // namespace mv

#if defined(__SANITIZE_ADDRESS__)
// fontconfig (under cairo) keeps some of its font patterns until the process
// ends, and the leak checker counts them as lost.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif

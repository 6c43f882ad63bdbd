// libFuzzer target for the net sheet reader.
#include <cstddef>
#include <cstdint>

#include "net_reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mv::CheckNetReader(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

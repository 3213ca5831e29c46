// The libFuzzer entry of one target, chosen when the program is built (ORV_FUZZ_TARGET).

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::fuzz::ORV_FUZZ_TARGET(data, size);
  return 0;
}

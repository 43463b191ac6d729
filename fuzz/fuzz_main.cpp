// One libFuzzer program per target: FAUNORA_FUZZ_TARGET names its function.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FAUNORA_FUZZ_TARGET(data, size);
}

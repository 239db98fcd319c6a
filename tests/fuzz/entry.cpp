// libFuzzer's entry for one target, chosen by FUZZ_TARGET at build time.
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FUZZ_TARGET(data, size); }

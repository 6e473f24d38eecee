/*
 * Starts the library once, then feeds each input's raw bytes to the run-length body.
 */
#include "fuzz/FuzzFilterBodies.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Brevanteclor::FuzzBodies::StartLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Brevanteclor::FuzzBodies::RunLengthDecoder(data, size);
  return 0;
}

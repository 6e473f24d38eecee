/*
 * Runs the content-stream round trip on each input, with no library start-up.
 */
#include "fuzz/FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Brevanteclor::FuzzBodies::ContentReader(data, size);
  return 0;
}

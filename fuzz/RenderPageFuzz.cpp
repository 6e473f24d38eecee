/*
 * Starts the typed library once per process, then hands each input's bytes to the page-rendering
 * body.
 */
#include "fuzz/FuzzRenderBodies.h"
#include "fuzz/FuzzTypedBodies.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Brevanteclor::FuzzTypedBodies::StartTypedLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Brevanteclor::FuzzRenderBodies::RenderPages(data, size);
  return 0;
}

/*
 * Starts the typed library once, then runs each input through the document model, ignoring the
 * returned DocumentReached.
 */
#include "fuzz/FuzzDocumentBodies.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Brevanteclor::FuzzTypedBodies::StartTypedLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Brevanteclor::FuzzDocumentBodies::DocumentModel(data, size);
  return 0;
}

/*
 * Passes each input unchanged to ReadSettings, with no start-up hook here.
 */
#include "fuzz/FuzzSettingsBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Brevanteclor::FuzzSettingsBodies::ReadSettings(data, size);
  return 0;
}

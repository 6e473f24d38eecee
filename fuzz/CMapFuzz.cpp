// CMap programs from documents (ToUnicode and encoding CMaps): any bytes end
// in a loaded CMap or a clear error, and lookups on what loaded stay sound.
#include "fuzz/FuzzTypedBodies.h"
#include "pdf/dal/helpers/EncodingCMap.h"
#include "pdf/dal/helpers/ToUnicodeCMap.h"
#include "pdf/io/ConstMemBuffer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Brevanteclor::FuzzTypedBodies::StartTypedLibrary(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Brevanteclor::MUZ;
  if (size == 0)
    return 0; // an empty program is refused at the buffer, before any CMap sees it
  auto stream = std::make_shared<IO::ConstMemBuffer>(reinterpret_cast<const char*>(data), size);
  const std::string code(reinterpret_cast<const char*>(data), size < 4 ? size : 4);
  try {
    DAL::Helpers::ToUnicodeCMap map;
    map.Load(stream);
    if (!code.empty()) {
      size_t length = 0;
      std::u16string text;
      map.CharCode2Unicode(code, length, text);
    }
  } catch (const Brevanteclor::KOB::Errors&) {
  }
  try {
    DAL::Helpers::EncodingCMap map;
    map.Load(stream);
    if (!code.empty()) {
      size_t length = 0;
      CID cid = 0;
      map.CharCode2CID(code, length, cid);
      std::string back;
      if (cid != 0)
        map.CID2CharCode(cid, back);
    }
  } catch (const Brevanteclor::KOB::Errors&) {
  }
  return 0;
}

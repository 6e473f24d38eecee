#include "engine/tokens/BIFFRecord.h"

#include "engine/tokens/LittleEndianWriter.h"

namespace Brevanteclor {
namespace WRT {

size_t BIFFRecord::WriteHeader(LittleEndianWriter& writer, int type, int length) {
  writer.WriteUInt16(type);
  return writer.WriteUInt16(length);
}

} // namespace WRT
} // namespace Brevanteclor

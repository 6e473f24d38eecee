#include "engine/tokens/BIFFRecord.h"

#include "engine/tokens/LittleEndianWriter.h"

size_t BIFFRecord::WriteHeader(Brevanteclor::WRT::LittleEndianWriter& writer, int type, int length) {
  writer.WriteUInt16(type);
  return writer.WriteUInt16(length);
}

/*
 * Writes a stream's opening record: a header announcing 4 body bytes, then two 16-bit words.
 */
#include "engine/writers/spreadsheet/excelBOF.h"

#include "engine/tokens/LittleEndianWriter.h"

using Brevanteclor::WRT::LittleEndianWriter;

void excelBOF::Write(LittleEndianWriter& writer) const {
  WriteHeader(writer, 0x0009, 4);
  writer.WriteUInt16(m_version);
  writer.WriteUInt16(m_type);
}


/*
 * The announced 15 bytes are 4 for row and column, 3 attributes and 8 for the double.
 */
#include "engine/writers/spreadsheet/excelNUMBER.h"

#include "engine/tokens/LittleEndianWriter.h"

using Brevanteclor::WRT::LittleEndianWriter;

void excelNUMBER::Write(LittleEndianWriter& writer) const {
  WriteHeader(writer, 0x0003, 15);
  excelValueAttributes::Write(writer);
  writer.WriteDouble(m_value);
}


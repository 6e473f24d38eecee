/*
 * Packs small fields into three attribute bytes and writes them after row and column, 7 bytes that
 * the cell records include in their lengths.
 */
#include "engine/writers/spreadsheet/excelValueAttributes.h"

#include "engine/tokens/LittleEndianWriter.h"

using Brevanteclor::WRT::LittleEndianWriter;

void excelValueAttributes::SetAttributes(const uint8_t (&bytes)[3]) {
  for (int i = 0; i < 3; ++i)
    m_attributes[i] = bytes[i];
}

// Excess high bits are dropped, not spilled into neighbours: width 2 at shift 6 has mask 0xC0, so
// 5 is stored as 1.
void excelValueAttributes::SetBits(int byte, int shift, int width, int value) {
  const int mask = ((1 << width) - 1) << shift;
  m_attributes[byte] = static_cast<uint8_t>((m_attributes[byte] & ~mask) | ((value << shift) & mask));
}

void excelValueAttributes::Write(LittleEndianWriter& writer) const {
  writer.WriteUInt16(static_cast<int>(m_row & 0xFFFF));
  writer.WriteUInt16(static_cast<int>(m_column & 0xFFFF));
  for (uint8_t b : m_attributes)
    writer.WriteByte(b);
}


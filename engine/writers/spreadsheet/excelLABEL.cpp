/*
 * Writes a text cell as header, place, attributes, count byte and text bytes.
 */
#include "engine/writers/spreadsheet/excelLABEL.h"

#include "engine/tokens/LittleEndianWriter.h"

#include <algorithm>
#include <cstring>

using Brevanteclor::WRT::LittleEndianWriter;

// At most 255 bytes are kept, so the size fits the count byte in Write.
excelLABEL::excelLABEL(uint32_t row, uint32_t column, const std::string& text)
    : excelValueAttributes(row, column), m_text(text.data(), strnlen(text.data(), std::min(text.size(), kMaxText))) {}

void excelLABEL::Write(LittleEndianWriter& writer) const {
  // The 8 covers 7 bytes of place and attributes plus the count: "abc" announces 11.
  WriteHeader(writer, 0x0004, static_cast<int>(m_text.size() + 8));
  excelValueAttributes::Write(writer);
  writer.WriteByte(static_cast<int>(m_text.size()));
  for (char c : m_text)
    writer.WriteByte(static_cast<unsigned char>(c));
}


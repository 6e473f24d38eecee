#pragma once
// A text cell of a BIFF2 worksheet: its place and attributes, then up to 255
// bytes of 8-bit text behind their count. The text ends at its first NUL, as
// the record's fixed buffer keeps it.
#include "engine/tokens/BIFFRecord.h"
#include "engine/writers/spreadsheet/excelValueAttributes.h"

#include <string>

class excelLABEL : public BIFFRecord, public excelValueAttributes {
public:
  static constexpr size_t kMaxText = 255;

  excelLABEL(uint32_t row, uint32_t column, const std::string& text);
  const std::string& GetText() const { return m_text; }
  void Write(Brevanteclor::WRT::LittleEndianWriter& writer) const override;

private:
  std::string m_text;
};


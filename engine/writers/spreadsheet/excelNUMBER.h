#pragma once
// A number cell of a BIFF2 worksheet: its place and attributes, then the
// value as an IEEE double.
#include "engine/tokens/BIFFRecord.h"
#include "engine/writers/spreadsheet/excelValueAttributes.h"

class excelNUMBER : public BIFFRecord, public excelValueAttributes {
public:
  excelNUMBER(uint32_t row, uint32_t column, double value) : excelValueAttributes(row, column), m_value(value) {}
  void Write(Brevanteclor::WRT::LittleEndianWriter& writer) const override;

private:
  double m_value;
};


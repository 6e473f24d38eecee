#pragma once
// Where a BIFF2 cell record stands and its three attribute bytes: the XF
// index with the lock and hide bits, the format and font indices, and the
// alignment, border and shading bits. Each setter changes its own bits only.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {
class LittleEndianWriter;
} // namespace WRT
} // namespace Brevanteclor

class excelValueAttributes {
public:
  excelValueAttributes(uint32_t row, uint32_t column) : m_row(row), m_column(column) {}

  uint32_t GetRow() const { return m_row; }
  void SetRow(uint32_t row) { m_row = row; }
  uint32_t GetColumn() const { return m_column; }
  void SetColumn(uint32_t column) { m_column = column; }

  // 63: the IXFE record before the cell gives the index.
  int GetXFIndex() const { return Bits(0, 0, 6); }
  void SetXFIndex(int index) { SetBits(0, 0, 6, index); }
  bool GetNotLocked() const { return Bits(0, 6, 1) != 0; }
  void SetNotLocked(bool on) { SetBits(0, 6, 1, on); }
  bool GetFormulaHidden() const { return Bits(0, 7, 1) != 0; }
  void SetFormulaHidden(bool on) { SetBits(0, 7, 1, on); }
  int GetFormatIndex() const { return Bits(1, 0, 6); }
  void SetFormatIndex(int index) { SetBits(1, 0, 6, index); }
  int GetFontIndex() const { return Bits(1, 6, 2); }
  void SetFontIndex(int index) { SetBits(1, 6, 2, index); }
  int GetHorizontalAlignment() const { return Bits(2, 0, 3); }
  void SetHorizontalAlignment(int alignment) { SetBits(2, 0, 3, alignment); }
  // Left, right, top and bottom lines in bits 0 to 3.
  int GetBorders() const { return Bits(2, 3, 4); }
  void SetBorders(int borders) { SetBits(2, 3, 4, borders); }
  bool GetShaded() const { return Bits(2, 7, 1) != 0; }
  void SetShaded(bool on) { SetBits(2, 7, 1, on); }

  const uint8_t* GetAttributes() const { return m_attributes; }
  void SetAttributes(const uint8_t (&bytes)[3]);

  // Row and column as words (their low 16 bits), then the three bytes.
  void Write(Brevanteclor::WRT::LittleEndianWriter& writer) const;

private:
  int Bits(int byte, int shift, int width) const { return (m_attributes[byte] >> shift) & ((1 << width) - 1); }
  void SetBits(int byte, int shift, int width, int value);

  uint32_t m_row;
  uint32_t m_column;
  uint8_t m_attributes[3] = {0, 0, 0};
};


#pragma once
// One cell of the store, held by value: where it stands, its BIFF2 attribute
// bytes, a number or a text, and the format, font, style and rotation the
// writers give it. A new cell is empty with every index 0.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {
class LittleEndianWriter;
} // namespace WRT
} // namespace Brevanteclor

struct excelCell {
  enum Kind : int { empty = 0, number = 1, text = 2 };
  uint32_t row = 0;
  uint32_t column = 0;
  uint8_t attributes[3] = {0, 0, 0};
  std::u16string textValue;
  double numberValue = 0;
  int kind = empty;
  int format = 0;
  int font = 0;
  int style = 0;
  int rotation = 0;

  void SetNumber(double value) {
    numberValue = value;
    kind = number;
  }
  void SetText(const std::u16string& value) {
    textValue = value;
    kind = text;
  }
  void Clear() {
    textValue.clear();
    numberValue = 0;
    kind = empty;
  }
  // The cell's NUMBER or LABEL record (a text cut to its first 255 bytes) at
  // its row and column with its attribute bytes; an empty cell writes none.
  void Write(Brevanteclor::WRT::LittleEndianWriter& writer) const;
};

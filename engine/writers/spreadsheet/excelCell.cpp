/*
 * Turns a stored cell into a temporary NUMBER or LABEL record, hands it the cell's attribute bytes
 * and has it write itself.
 */
#include "engine/writers/spreadsheet/excelCell.h"

#include "engine/writers/spreadsheet/CodePage1252.h"
#include "engine/writers/spreadsheet/excelLABEL.h"
#include "engine/writers/spreadsheet/excelNUMBER.h"

void excelCell::Write(Brevanteclor::WRT::LittleEndianWriter& writer) const {
  if (kind == number) {
    excelNUMBER record(row, column, numberValue);
    record.SetAttributes(attributes);
    record.Write(writer);
  } else if (kind == text) {
    std::string bytes = Brevanteclor::WRT::CodePage1252FromU16(textValue);
    // The limit counts converted bytes, not UTF-16 units, so the cut follows the conversion.
    if (bytes.size() > excelLABEL::kMaxText)
      bytes.resize(excelLABEL::kMaxText);
    excelLABEL record(row, column, bytes);
    record.SetAttributes(attributes);
    record.Write(writer);
  }
}

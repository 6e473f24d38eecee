#pragma once
// The base of the Excel 2.1 workbook records: every record starts with its
// type and its length, two little-endian 16-bit values.
#include <cstddef>

namespace Brevanteclor {
namespace WRT {

class LittleEndianWriter;

class BIFFRecord {
public:
  virtual ~BIFFRecord() {}
  // The whole record: its header, then its body.
  virtual void Write(LittleEndianWriter& writer) const = 0;

  // The byte count of the writer's last write.
  static size_t WriteHeader(LittleEndianWriter& writer, int type, int length);
};

} // namespace WRT
} // namespace Brevanteclor

#pragma once
// The base of the Excel 2.1 workbook records: every record starts with its
// type and its length, two little-endian 16-bit values. Like the workbook
// store and its records, it stands beside the engine's namespaces; only the
// writer it writes through is the engine's.
#include <cstddef>

namespace Brevanteclor {
namespace WRT {
class LittleEndianWriter;
} // namespace WRT
} // namespace Brevanteclor

class BIFFRecord {
public:
  virtual ~BIFFRecord() {}
  // The whole record: its header, then its body.
  virtual void Write(Brevanteclor::WRT::LittleEndianWriter& writer) const = 0;

  // The byte count of the writer's last write.
  static size_t WriteHeader(Brevanteclor::WRT::LittleEndianWriter& writer, int type, int length);
};

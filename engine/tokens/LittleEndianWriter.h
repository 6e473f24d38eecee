#pragma once
// Writes values to an engine file byte by byte in little-endian order, as the
// Excel 2.1 workbook records want them, whatever the host's byte order.
#include <cstddef>
#include <memory>

namespace Brevanteclor {
namespace WRT {

class File;

class LittleEndianWriter {
public:
  // "WRT::wrongParam" for a null file.
  explicit LittleEndianWriter(std::shared_ptr<File> file);

  // Each gives the byte count of its last write to the file. A failing write
  // leaves the bytes already written of a longer value in the file.
  size_t WriteByte(int value);
  size_t WriteUInt16(int value);
  size_t WriteUInt32(int value);
  size_t WriteFloat(float value);
  size_t WriteDouble(double value);

private:
  size_t WriteRaw(const void* bytes, size_t count);

  std::shared_ptr<File> m_file;
};

} // namespace WRT
} // namespace Brevanteclor

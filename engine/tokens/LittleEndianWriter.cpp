/*
 * Integers are cut up with shifts and masks, low byte first, so the host's byte order does not
 * matter to them. Floats and doubles are copied out of memory as they stand and reversed on a
 * big-endian host. Each path ends in WriteRaw, which hands the bytes to the shared file.
 */
#include "engine/tokens/LittleEndianWriter.h"

#include "common/Platform.h"
#include "engine/File.h"
#include "engine/Raise.h"

#include <cstdint>
#include <cstring>

namespace Brevanteclor {
namespace WRT {

LittleEndianWriter::LittleEndianWriter(std::shared_ptr<File> file) : m_file(std::move(file)) {
  if (!m_file)
    WRT_THROW(wrongParam);
}

// The file reports no count of its own: a write that returns wrote it all.
size_t LittleEndianWriter::WriteRaw(const void* bytes, size_t count) {
  m_file->Write(bytes, count);
  return count;
}

size_t LittleEndianWriter::WriteByte(int value) {
  const unsigned char byte = static_cast<unsigned char>(static_cast<unsigned>(value) & 0xFFu);
  return WriteRaw(&byte, 1);
}

size_t LittleEndianWriter::WriteUInt16(int value) {
  const unsigned v = static_cast<unsigned>(value);
  WriteByte(static_cast<int>(v & 0xFFu));
  return WriteByte(static_cast<int>((v >> 8) & 0xFFu));
}

// 0x12345678 goes out as 78 56 34 12. The result is 1, the count of the final byte, not 4.
size_t LittleEndianWriter::WriteUInt32(int value) {
  const uint32_t v = static_cast<uint32_t>(value);
  WriteUInt16(static_cast<int>(v & 0xFFFFu));
  return WriteUInt16(static_cast<int>(v >> 16));
}

size_t LittleEndianWriter::WriteFloat(float value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  if (!KOB::IsBigEndian())
    return WriteRaw(bytes, sizeof bytes);
  size_t written = 0;
  // The test comes before the decrement, so the unsigned index runs from the last byte down to 0
  // without wrapping inside the loop.
  for (size_t i = sizeof bytes; i-- > 0;)
    written = WriteByte(bytes[i]);
  return written;
}

size_t LittleEndianWriter::WriteDouble(double value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  if (!KOB::IsBigEndian())
    return WriteRaw(bytes, sizeof bytes);
  size_t written = 0;
  for (size_t i = sizeof bytes; i-- > 0;)
    written = WriteByte(bytes[i]);
  return written;
}

} // namespace WRT
} // namespace Brevanteclor

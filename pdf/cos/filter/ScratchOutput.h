#pragma once
// A filter's output under construction in the process-wide scratch buffer.
// Holds the buffer for its lifetime (released on every way out, errors
// included), grows it by doubling whenever a write would not fit, and hands the
// result to the caller's data string in one copy.
//
// The buffer's growth limit (ScratchBuffer.h, 1 GiB unless set otherwise) is
// also the cap on what any one decoder may produce: a decompression bomb ends
// in "MUZ::ERR_NOT_ENOUGH_RESOURCES" instead of taking the machine's memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class ScratchOutput {
public:
  // Takes the buffer, grown to at least estimate bytes (0: as it is).
  explicit ScratchOutput(size_t estimate);
  ~ScratchOutput();
  ScratchOutput(const ScratchOutput&) = delete;
  ScratchOutput& operator=(const ScratchOutput&) = delete;

  // Valid until the next Grow or Reserve, which may move the block.
  uint8_t* Data() { return m_data; }
  size_t Capacity() const { return m_capacity; }
  size_t Size() const { return m_size; }
  size_t Free() const { return m_capacity - m_size; }
  // Marks the first size bytes as the output; size must not pass Capacity.
  void SetSize(size_t size) { m_size = size < m_capacity ? size : m_capacity; }

  // Doubles the block (keeping its content); at the limit it raises.
  void Grow();
  // Grows until count more bytes fit.
  void Reserve(size_t count);

  void Put(uint8_t byte) {
    if (m_size == m_capacity)
      Grow();
    m_data[m_size++] = byte;
  }
  void Put(const void* bytes, size_t count) {
    Reserve(count);
    std::memcpy(m_data + m_size, bytes, count);
    m_size += count;
  }
  void PutRepeated(uint8_t byte, size_t count) {
    Reserve(count);
    std::memset(m_data + m_size, byte, count);
    m_size += count;
  }

  // Replaces data by the output.
  void AssignTo(std::string& data) const { data.assign(reinterpret_cast<const char*>(m_data), m_size); }

private:
  uint8_t* m_data;
  size_t m_capacity;
  size_t m_size;
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

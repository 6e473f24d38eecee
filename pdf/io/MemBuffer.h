#pragma once
// A writable stream over a caller's fixed buffer: it never owns, copies or
// grows the bytes; writes that do not end inside the buffer are refused.
#include "pdf/io/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class MemBuffer : public Stream {
public:
  typedef std::shared_ptr<MemBuffer> Ptr;
  typedef std::shared_ptr<const MemBuffer> ConstPtr;

  // The buffer must stay alive and in place while the stream exists. A null
  // data pointer or a size of 0 is "MUZ::ERR_WRONG_PARAM".
  MemBuffer(char *data, size_t size);

  char GetChar(int64_t pos) const override;
  void GetChars(int64_t pos, size_t count, std::string &out) const override;
  void GetChars(int64_t pos, size_t count, char *out) const override;
  int64_t GetSize() const override;
  int64_t FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const override;

  // "MUZ::ERR_SMALL_BUFFER" for a write that does not end inside the buffer.
  void PutChar(int64_t pos, char value) override;
  void PutChars(int64_t pos, const std::string &bytes) override;
  void PutChars(int64_t pos, const char *bytes, size_t count) override;
  bool IsReadOnly() const override { return false; }
  // Always "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION": the size is fixed.
  bool Resize(int64_t size, char fill) override;
  void Flush() override {}

private:
  char *m_data;
  size_t m_size;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor

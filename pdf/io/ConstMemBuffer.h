#pragma once
// A read-only stream over a caller's constant buffer (built-in CMaps and the
// like); every write and Resize is "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
#include "pdf/io/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class ConstMemBuffer : public Stream {
public:
  typedef std::shared_ptr<ConstMemBuffer> Ptr;
  typedef std::shared_ptr<const ConstMemBuffer> ConstPtr;

  // A null data pointer or a size of 0 is "MUZ::ERR_WRONG_PARAM".
  ConstMemBuffer(const char *data, size_t size);

  char GetChar(int64_t pos) const override;
  void GetChars(int64_t pos, size_t count, std::string &out) const override;
  void GetChars(int64_t pos, size_t count, char *out) const override;
  int64_t GetSize() const override;
  int64_t FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const override;

  void PutChar(int64_t pos, char value) override;
  void PutChars(int64_t pos, const std::string &bytes) override;
  void PutChars(int64_t pos, const char *bytes, size_t count) override;
  bool IsReadOnly() const override { return true; }
  bool Resize(int64_t size, char fill) override;
  void Flush() override {}

private:
  const char *m_data;
  size_t m_size;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// A read-only stream over a caller's constant std::string, held by reference:
// objects and content are parsed out of strings through it without a copy.
#include "pdf/io/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class ConstStringBuffer : public Stream {
public:
  typedef std::shared_ptr<ConstStringBuffer> Ptr;
  typedef std::shared_ptr<const ConstStringBuffer> ConstPtr;

  // The string must outlive the stream; a change its owner makes is visible
  // through the stream at once.
  explicit ConstStringBuffer(const std::string &s);

  char GetChar(int64_t pos) const override;
  void GetChars(int64_t pos, size_t count, std::string &out) const override;
  void GetChars(int64_t pos, size_t count, char *out) const override;
  int64_t GetSize() const override;
  int64_t FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const override;

  // Always "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION", whatever the arguments.
  void PutChar(int64_t pos, char value) override;
  void PutChars(int64_t pos, const std::string &bytes) override;
  void PutChars(int64_t pos, const char *bytes, size_t count) override;
  bool IsReadOnly() const override { return true; }
  bool Resize(int64_t size, char fill) override;
  void Flush() override {}

private:
  const std::string &m_string;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor

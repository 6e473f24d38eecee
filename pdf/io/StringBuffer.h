#pragma once
// A read-write stream over a caller's std::string, held by reference: the size
// is always the string's length and writes past the end grow the string,
// zero-filling any gap. Objects, content and stream data are serialised
// into strings through it.
#include "pdf/io/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class StringBuffer : public Stream {
public:
  typedef std::shared_ptr<StringBuffer> Ptr;
  typedef std::shared_ptr<const StringBuffer> ConstPtr;

  // Largest length a StringBuffer grows its string to unless told otherwise.
  // A position handed to a write can come from a damaged file; the cap turns
  // a wild offset into "MUZ::ERR_SMALL_BUFFER" instead of an attempt to
  // allocate and zero-fill gigabytes.
  static const int64_t DefaultMaxSize = int64_t(4) << 30;

  // The string must outlive the stream; the owner must not keep pointers into
  // it across writes (a write may reallocate it). maxSize caps the growth
  // (values above what a string can hold are lowered to that).
  explicit StringBuffer(std::string &s, int64_t maxSize = DefaultMaxSize);

  char GetChar(int64_t pos) const override;
  void GetChars(int64_t pos, size_t count, std::string &out) const override;
  void GetChars(int64_t pos, size_t count, char *out) const override;
  int64_t GetSize() const override;
  int64_t FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const override;

  // A write that would make the string longer than the cap is
  // "MUZ::ERR_SMALL_BUFFER"; running out of memory is
  // "MUZ::ERR_NOT_ENOUGH_MEMORY". Either leaves the string as it was.
  void PutChar(int64_t pos, char value) override;
  void PutChars(int64_t pos, const std::string &bytes) override;
  void PutChars(int64_t pos, const char *bytes, size_t count) override;
  bool IsReadOnly() const override { return false; }
  bool Resize(int64_t size, char fill) override;
  void Flush() override {}

  int64_t GetMaxSize() const { return m_maxSize; }

private:
  std::string &m_string;
  int64_t m_maxSize;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// Read side of the library's random-access byte streams. A stream keeps no
// current position: every call names its absolute offset, so any number of
// parsers can address one stream without saving and restoring a position.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class InputStream {
public:
  typedef std::shared_ptr<InputStream> Ptr;
  typedef std::shared_ptr<const InputStream> ConstPtr;

  // Search direction of FindString; any other value is refused.
  enum Direction : int { Forward = 0, Backward = 1 };

  InputStream() {}
  InputStream(const InputStream &) = delete;
  InputStream &operator=(const InputStream &) = delete;
  virtual ~InputStream() {}

  // The byte at pos; requires 0 <= pos < size ("MUZ::ERR_WRONG_PARAM").
  virtual char GetChar(int64_t pos) const = 0;
  // Exactly count bytes from pos. Reads are never short: a count of 0, a
  // negative pos or a range that reaches past the end is refused whole with
  // "MUZ::ERR_WRONG_PARAM"; after a refusal the content of out is unspecified.
  virtual void GetChars(int64_t pos, size_t count, std::string &out) const = 0;
  // The same into a caller buffer of at least count bytes (null refused).
  virtual void GetChars(int64_t pos, size_t count, char *out) const = 0;
  virtual int64_t GetSize() const = 0;
  // Position of the first byte of a match whose start lies in [from, to]
  // (from < 0 means 0; to < 0 or past the last possible start means "up to the
  // end"), the lowest one for Forward and the highest for Backward; -1 when
  // there is none. An empty pattern or an unknown direction is refused.
  virtual int64_t FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const = 0;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// A message digest fed piece by piece: Update as often as needed, then Finish
// once. There is no reset; a new digest needs a new engine.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class DigestEngine {
public:
  DigestEngine() {}
  DigestEngine(const DigestEngine&) = delete;
  DigestEngine& operator=(const DigestEngine&) = delete;
  virtual ~DigestEngine() {}

  virtual DigestEngine& Update(uint8_t byte) = 0;
  virtual DigestEngine& Update(const std::string& bytes) = 0;
  // Nothing for a null pointer or a zero length.
  virtual DigestEngine& Update(const void* bytes, size_t length) = 0;
  // The digest: 16 bytes for MD5, 20 for SHA-1.
  virtual std::string Finish() = 0;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

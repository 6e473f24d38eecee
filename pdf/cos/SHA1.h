#pragma once
// SHA-1 (FIPS 180), 20-byte digests. Weak for new signatures; kept to check old ones.
#include "pdf/cos/DigestEngine.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class SHA1 : public DigestEngine {
public:
  SHA1();
  ~SHA1() override;

  DigestEngine& Update(uint8_t byte) override;
  DigestEngine& Update(const std::string& bytes) override;
  DigestEngine& Update(const void* bytes, size_t length) override;
  std::string Finish() override;

private:
  struct Record;
  std::unique_ptr<Record> m_record;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

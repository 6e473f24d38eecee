#pragma once
// MD5 (RFC 1321), 16-byte digests, on the MD5 operations of the standard
// security handler.
#include "pdf/cos/DigestEngine.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class MD5 : public DigestEngine {
public:
  MD5();
  ~MD5() override;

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

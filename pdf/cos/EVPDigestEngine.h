#pragma once
// The digest engines run on OpenSSL's EVP digests: one implementation tested by
// the whole world instead of compression functions of our own.
#include "pdf/cos/DigestEngine.h"

struct evp_md_ctx_st;
struct evp_md_st;

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class EVPDigestEngine : public DigestEngine {
public:
  ~EVPDigestEngine() override;

  DigestEngine& Update(uint8_t byte) override;
  DigestEngine& Update(const std::string& bytes) override;
  DigestEngine& Update(const void* bytes, size_t length) override;
  // Further calls after Finish raise "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
  std::string Finish() override;

protected:
  // A failure of OpenSSL to set the digest up raises an "OpenSSL::" error.
  explicit EVPDigestEngine(const evp_md_st* digest);

private:
  evp_md_ctx_st* m_context = nullptr;
  bool m_finished = false;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

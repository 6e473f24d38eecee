/*
 * Feeds bytes into an OpenSSL digest context and returns the raw digest as a byte string. The two
 * short Update overloads end in the pointer one, the only place data reaches OpenSSL. Finish sets
 * m_finished, after which more data or a second Finish raises.
 */
#include "pdf/cos/EVPDigestEngine.h"

#include "pdf/Raise.h"
#include "pdf/cos/sig/OpenSSLServices.h"

#include <openssl/evp.h>

#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

EVPDigestEngine::EVPDigestEngine(const evp_md_st* digest) {
  m_context = EVP_MD_CTX_new();
  if (!m_context)
    throw std::bad_alloc();
  if (EVP_DigestInit_ex(m_context, digest, nullptr) != 1) {
    // The destructor does not run when a constructor throws, so the context is freed here.
    EVP_MD_CTX_free(m_context);
    m_context = nullptr;
    MUZ_THROW_OPENSSL();
  }
}

EVPDigestEngine::~EVPDigestEngine() { EVP_MD_CTX_free(m_context); }

DigestEngine& EVPDigestEngine::Update(uint8_t byte) { return Update(&byte, 1); }

DigestEngine& EVPDigestEngine::Update(const std::string& bytes) { return Update(bytes.data(), bytes.size()); }

DigestEngine& EVPDigestEngine::Update(const void* bytes, size_t length) {
  // Tested before m_finished, so an empty Update after Finish is still accepted.
  if (bytes == nullptr || length == 0)
    return *this;
  if (m_finished)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (EVP_DigestUpdate(m_context, bytes, length) != 1)
    MUZ_THROW_OPENSSL();
  return *this;
}

std::string EVPDigestEngine::Finish() {
  if (m_finished)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(m_context, digest, &size) != 1)
    MUZ_THROW_OPENSSL();
  m_finished = true;
  return std::string(reinterpret_cast<const char*>(digest), size);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

/*
 * Wraps one MD5 state, set up by the constructor, behind the DigestEngine interface; bytes from
 * the Update overloads accumulate in it until Finish produces the digest.
 */
#include "pdf/cos/MD5.h"

#include "pdf/cos/CipherPrimitives.h"

#include <climits>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct MD5::Record {
  MD5State state;
  uint8_t digest[16];
};

MD5::MD5() : m_record(new Record()) { MD5Init(m_record->state); }

// Defined here because unique_ptr can only delete a Record whose type is complete.
MD5::~MD5() {}

DigestEngine& MD5::Update(uint8_t byte) {
  MD5Update(m_record->state, &byte, 1);
  return *this;
}

DigestEngine& MD5::Update(const std::string& bytes) { return Update(bytes.data(), bytes.size()); }

DigestEngine& MD5::Update(const void* bytes, size_t length) {
  if (bytes == nullptr)
    return *this;
  // The MD5 operations count in signed 32 bits: longer data goes in pieces.
  const uint8_t* at = static_cast<const uint8_t*>(bytes);
  while (length > 0) {
    // 3221225472 bytes, for example, go as 2147483647 and then 1073741825.
    const int32_t piece = length > size_t(INT32_MAX) ? INT32_MAX : int32_t(length);
    MD5Update(m_record->state, at, piece);
    at += piece;
    length -= size_t(piece);
  }
  return *this;
}

std::string MD5::Finish() {
  MD5Final(m_record->state, m_record->digest);
  // Raw bytes, not hexadecimal; the explicit length keeps zero bytes.
  return std::string(reinterpret_cast<const char*>(m_record->digest), sizeof(m_record->digest));
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

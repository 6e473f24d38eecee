/*
 * Computes a SHA-1 digest incrementally: input bytes gather in a 64-byte block, and each full
 * block is folded by Compress into five 32-bit chaining words. The Update overloads share one
 * record, so a message may be split over calls at any point with the same result. Finish pads
 * inside that record without resetting it, so one object serves one message.
 */
#include "pdf/cos/SHA1.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct SHA1::Record {
  uint32_t h[5];
  uint8_t block[64];
  // Stays in 0 to 63 between calls, because a block is compressed as soon as its 64th byte
  // arrives.
  uint32_t waiting; // bytes in block
  uint64_t bits;    // bits appended so far
};

namespace SHA1Detail {

// count must be 1 to 31, since shifting a 32-bit value by 32 is undefined.
inline uint32_t Rotate(uint32_t value, int count) { return (value << count) | (value >> (32 - count)); }

// The 80-step compression of FIPS 180 over one block of sixteen big-endian words.
void Compress(uint32_t h[5], const uint8_t* block) {
  uint32_t w[80];
  for (int t = 0; t < 16; ++t)
    w[t] = (uint32_t(block[4 * t]) << 24) | (uint32_t(block[4 * t + 1]) << 16) | (uint32_t(block[4 * t + 2]) << 8) |
           uint32_t(block[4 * t + 3]);
  for (int t = 16; t < 80; ++t)
    w[t] = Rotate(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f, k;
    if (t < 20) {
      f = (b & c) | (~b & d);
      k = 0x5A827999u;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1u;
    } else if (t < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDCu;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6u;
    }
    const uint32_t next = Rotate(a, 5) + f + e + k + w[t];
    e = d;
    d = c;
    c = Rotate(b, 30);
    b = a;
    a = next;
  }
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
}

} // namespace SHA1Detail

SHA1::SHA1() : m_record(new Record()) {
  m_record->h[0] = 0x67452301u;
  m_record->h[1] = 0xEFCDAB89u;
  m_record->h[2] = 0x98BADCFEu;
  m_record->h[3] = 0x10325476u;
  m_record->h[4] = 0xC3D2E1F0u;
  m_record->waiting = 0;
  m_record->bits = 0;
}

// Defined here, where Record is complete, because unique_ptr must be able to delete it.
SHA1::~SHA1() {}

DigestEngine& SHA1::Update(uint8_t byte) {
  Record& r = *m_record;
  r.block[r.waiting++] = byte;
  r.bits += 8;
  if (r.waiting == 64) {
    SHA1Detail::Compress(r.h, r.block);
    r.waiting = 0;
  }
  return *this;
}

DigestEngine& SHA1::Update(const std::string& bytes) { return Update(bytes.data(), bytes.size()); }

DigestEngine& SHA1::Update(const void* bytes, size_t length) {
  if (bytes == nullptr || length == 0)
    return *this;
  Record& r = *m_record;
  const uint8_t* at = static_cast<const uint8_t*>(bytes);
  // With 10 bytes waiting, 200 new ones go as 54 single bytes that fill the block, two whole
  // blocks, then 18 bytes that wait.
  while (length > 0) {
    // Whole blocks straight from the caller's bytes while nothing waits.
    if (r.waiting == 0 && length >= 64) {
      SHA1Detail::Compress(r.h, at);
      r.bits += 512;
      at += 64;
      length -= 64;
      continue;
    }
    Update(*at++);
    --length;
  }
  return *this;
}

std::string SHA1::Finish() {
  Record& r = *m_record;
  const uint64_t bits = r.bits;
  // The pad bytes do not count as message bits.
  auto put = [&r](uint8_t byte) {
    r.block[r.waiting++] = byte;
    if (r.waiting == 64) {
      SHA1Detail::Compress(r.h, r.block);
      r.waiting = 0;
    }
  };
  put(0x80);
  // The message length needs the last 8 bytes of a block. With 60 bytes waiting, 0x80 makes 61,
  // three zeros complete and compress that block, and 56 more zeros start another.
  while (r.waiting != 56)
    put(0);
  for (int shift = 56; shift >= 0; shift -= 8)
    put(static_cast<uint8_t>(bits >> shift));
  std::string digest(20, '\0');
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 4; ++k)
      digest[size_t(4 * i + k)] = static_cast<char>(r.h[i] >> (24 - 8 * k));
  return digest;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

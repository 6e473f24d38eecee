/*
 * Computes MD5 digests and RC4 keystreams on state records that the caller owns; nothing is kept
 * between calls outside them. A digest runs MD5Init, then MD5Update as often as needed, then
 * MD5Final; whole blocks go straight to MD5Transform, while a remainder waits in the state's
 * buffer. MD5Final feeds its padding through MD5Update too. For RC4, RC4SetKey must come before
 * RC4Crypt, which stores its position so that the next call carries on from there.
 */
#include "pdf/cos/CipherPrimitives.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace CipherPrimitivesDetail {

inline uint32_t RotateLeft(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

// Assembling the word from single bytes works at any alignment and on any host byte order: 01 23
// 45 67 gives 0x67452301.
inline uint32_t LoadLE32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void StoreLE32(uint32_t v, uint8_t* p) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// Per-step shifts and the sine-derived constants of RFC 1321, in step order.
const unsigned kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                             14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                             4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace CipherPrimitivesDetail

void MD5Init(MD5State& state) {
  // The buffer's fill level is derived from the bit count, so zeroing the count also marks the
  // buffer as empty.
  state.bitCount[0] = state.bitCount[1] = 0;
  state.chain[0] = 0x67452301;
  state.chain[1] = 0xefcdab89;
  state.chain[2] = 0x98badcfe;
  state.chain[3] = 0x10325476;
  std::memset(state.buffer, 0, sizeof(state.buffer));
}

void MD5Transform(MD5State& state, const uint8_t block[64]) {
  using namespace CipherPrimitivesDetail;
  uint32_t m[16];
  for (int k = 0; k < 16; ++k)
    m[k] = LoadLE32(block + 4 * k);
  uint32_t a = state.chain[0], b = state.chain[1], c = state.chain[2], d = state.chain[3];
  // Each group of 16 steps reads every message word once, since the multipliers 5, 3 and 7 are
  // odd. Step 17, for example, takes word (5 * 17 + 1) % 16 = 6.
  for (unsigned step = 0; step < 64; ++step) {
    uint32_t f;
    unsigned g;
    switch (step / 16) {
    case 0:
      f = (b & c) | (~b & d);
      g = step;
      break;
    case 1:
      f = (d & b) | (~d & c);
      g = (5 * step + 1) % 16;
      break;
    case 2:
      f = b ^ c ^ d;
      g = (3 * step + 5) % 16;
      break;
    default:
      f = c ^ (b | ~d);
      g = (7 * step) % 16;
      break;
    }
    // Must be computed before the four words shift along, because it needs the old a, b, c and d.
    // The sums wrap modulo 2^32, as MD5 requires.
    const uint32_t rotated = RotateLeft(a + f + kSine[step] + m[g], kShift[step]);
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  state.chain[0] += a;
  state.chain[1] += b;
  state.chain[2] += c;
  state.chain[3] += d;
}

void MD5Update(MD5State& state, const uint8_t* bytes, int32_t length) {
  if (length <= 0 || bytes == nullptr)
    return;
  // Read before the count is advanced: this is how many bytes the buffer already holds.
  const uint32_t filled = (state.bitCount[0] >> 3) & 63;
  const uint32_t addedBitsLow = uint32_t(length) << 3;
  state.bitCount[0] += addedBitsLow;
  // A sum smaller than its addend means the low word wrapped. The top three bits of length, lost
  // in the shift by 3, are added to the high word next.
  if (state.bitCount[0] < addedBitsLow)
    ++state.bitCount[1];
  state.bitCount[1] += uint32_t(length) >> 29;

  uint32_t remaining = uint32_t(length);
  uint32_t used = filled;
  if (used) {
    const uint32_t room = 64 - used;
    if (remaining < room) {
      std::memcpy(state.buffer + used, bytes, remaining);
      return;
    }
    std::memcpy(state.buffer + used, bytes, room);
    MD5Transform(state, state.buffer);
    bytes += room;
    remaining -= room;
  }
  for (; remaining >= 64; remaining -= 64, bytes += 64)
    MD5Transform(state, bytes);
  // Fewer than 64 bytes are left and the buffer holds nothing pending, so they go to its start.
  if (remaining)
    std::memcpy(state.buffer, bytes, remaining);
}

void MD5Final(MD5State& state, uint8_t digest[16]) {
  using namespace CipherPrimitivesDetail;
  uint8_t count[8];
  // The count is saved first because the padding passes through MD5Update, which advances it.
  StoreLE32(state.bitCount[0], count);
  StoreLE32(state.bitCount[1], count + 4);
  const uint32_t filled = (state.bitCount[0] >> 3) & 63;
  // Pads to 8 bytes short of a block boundary, with at least one byte. With 3 bytes pending it
  // adds 53; with 60 it adds 60, spilling into a second block.
  const uint32_t padLength = filled < 56 ? 56 - filled : 120 - filled;
  static const uint8_t kPad[64] = {0x80};
  MD5Update(state, kPad, int32_t(padLength));
  MD5Update(state, count, 8);
  for (int k = 0; k < 4; ++k)
    StoreLE32(state.chain[k], digest + 4 * k);
}

void RC4SetKey(RC4State& state, const uint8_t* key, int32_t length) {
  state.i = state.j = 0;
  for (uint32_t k = 0; k < 256; ++k)
    state.permutation[k] = k;
  if (length <= 0 || key == nullptr)
    return;
  // The key index wraps: with a 5-byte key, k = 7 uses key[2].
  uint32_t j = 0;
  for (uint32_t k = 0; k < 256; ++k) {
    j = (j + state.permutation[k] + key[k % uint32_t(length)]) & 0xFF;
    const uint32_t t = state.permutation[k];
    state.permutation[k] = state.permutation[j];
    state.permutation[j] = t;
  }
}

void RC4Crypt(RC4State& state, uint8_t* bytes, int32_t length) {
  if (length <= 0 || bytes == nullptr)
    return;
  // Masking keeps both indices inside the 256-entry table.
  uint32_t i = uint32_t(state.i) & 0xFF, j = uint32_t(state.j) & 0xFF;
  uint32_t* s = state.permutation;
  for (int32_t k = 0; k < length; ++k) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    const uint32_t t = s[i];
    s[i] = s[j];
    s[j] = t;
    // Uses the entries after the swap. XOR is its own inverse, so the same call from an equally
    // keyed state decrypts.
    bytes[k] ^= uint8_t(s[(s[i] + s[j]) & 0xFF]);
  }
  state.i = int32_t(i);
  state.j = int32_t(j);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The MD5 digest (RFC 1321) and the RC4 stream cipher as small state records that
// the caller keeps on the stack. The standard security handler and the per-object
// keys need nothing more, and OpenSSL 3 keeps RC4 only in its legacy provider,
// which a distribution need not load; both are therefore our own.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct MD5State {
  uint32_t bitCount[2]; // bits hashed so far, low word first
  uint32_t chain[4];    // A, B, C, D
  uint8_t buffer[64];   // bytes of the incomplete block
};

struct RC4State {
  int32_t i;
  int32_t j;
  uint32_t permutation[256];
};

// Starts a digest: bit count 0, the RFC 1321 chaining values.
void MD5Init(MD5State& state);
// Appends length bytes; a length of 0 or less appends nothing.
void MD5Update(MD5State& state, const uint8_t* bytes, int32_t length);
// Pads, appends the bit count and writes the 16-byte digest. The state is not
// reset: a new digest starts with MD5Init.
void MD5Final(MD5State& state, uint8_t digest[16]);
// The compression of one 64-byte block into the chaining values.
void MD5Transform(MD5State& state, const uint8_t block[64]);

// Starts a keystream from the key (used cyclically). A length of 0 or less keys
// the permutation with nothing and leaves it the identity.
void RC4SetKey(RC4State& state, const uint8_t* key, int32_t length);
// XORs length bytes in place with the next keystream bytes; successive calls
// continue one keystream. A length of 0 or less changes nothing.
void RC4Crypt(RC4State& state, uint8_t* bytes, int32_t length);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

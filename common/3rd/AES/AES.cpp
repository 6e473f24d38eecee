#include "common/3rd/AES/AES.h"

#include <cassert>
#include <cstring>
#include <mutex>

namespace Brevanteclor {
namespace AESDetail {

// Shared by every cipher object; written once under the once-flag, read-only after.
struct Tables {
  uint8_t inverse[256];
  uint8_t sbox[256];
  uint8_t invSbox[256];
  uint32_t rcon[59];
  uint32_t te[4][256];
  uint32_t fe[4][256];
  uint32_t td[4][256];
  uint32_t fd[4][256];
};

Tables g_tables;
bool g_tablesBuilt = false;
std::once_flag g_tablesOnce;

inline uint8_t XTime(uint8_t v) { return static_cast<uint8_t>((v << 1) ^ ((v & 0x80) ? 0x1B : 0x00)); }

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1, by shift-and-add.
inline uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t result = 0;
  while (b) {
    if (b & 1)
      result ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return result;
}

inline uint32_t Rotl(uint32_t v, int bits) { return bits == 0 ? v : (v << bits) | (v >> (32 - bits)); }

inline uint32_t Pack(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  return uint32_t(b0) | (uint32_t(b1) << 8) | (uint32_t(b2) << 16) | (uint32_t(b3) << 24);
}

bool ComputeTables(Tables& t) {
  t.inverse[0] = 0;
  for (int v = 1; v < 256; ++v) {
    int candidate = 1;
    while (candidate < 256 && Mul(uint8_t(v), uint8_t(candidate)) != 1)
      ++candidate;
    if (candidate == 256)
      return false;
    t.inverse[v] = uint8_t(candidate);
  }
  for (int v = 0; v < 256; ++v) {
    const uint8_t b = t.inverse[v];
    uint8_t s = 0x63;
    for (int bit = 0; bit < 8; ++bit) {
      const int x = ((b >> bit) ^ (b >> ((bit + 4) % 8)) ^ (b >> ((bit + 5) % 8)) ^ (b >> ((bit + 6) % 8)) ^
                     (b >> ((bit + 7) % 8))) &
                    1;
      s ^= uint8_t(x << bit);
    }
    t.sbox[v] = s;
  }
  for (int v = 0; v < 256; ++v)
    t.invSbox[t.sbox[v]] = uint8_t(v);
  // A permutation check: every value must have found its position.
  for (int v = 0; v < 256; ++v)
    if (t.sbox[t.invSbox[v]] != v)
      return false;

  t.rcon[0] = 0;
  uint8_t r = 1;
  for (int i = 1; i < 59; ++i) {
    t.rcon[i] = r;
    r = XTime(r);
  }

  for (int v = 0; v < 256; ++v) {
    const uint8_t s = t.sbox[v];
    const uint8_t s2 = XTime(s);
    const uint8_t s3 = uint8_t(s2 ^ s);
    const uint32_t e0 = Pack(s2, s, s, s3);
    const uint8_t i = t.invSbox[v];
    const uint8_t i2 = XTime(i), i4 = XTime(i2), i8 = XTime(i4);
    const uint8_t i9 = uint8_t(i8 ^ i), iB = uint8_t(i8 ^ i2 ^ i), iD = uint8_t(i8 ^ i4 ^ i),
                  iE = uint8_t(i8 ^ i4 ^ i2);
    const uint32_t d0 = Pack(iE, i9, iD, iB);
    for (int k = 0; k < 4; ++k) {
      t.te[k][v] = Rotl(e0, 8 * k);
      t.td[k][v] = Rotl(d0, 8 * k);
      t.fe[k][v] = uint32_t(s) << (8 * k);
      t.fd[k][v] = uint32_t(i) << (8 * k);
    }
  }
  return true;
}

void BuildOnce() {
  static Tables scratch;
  if (!ComputeTables(scratch))
    throw "Tables failed to initialize";
  g_tables = scratch;
  g_tablesBuilt = true;
}

inline uint32_t LoadWord(const unsigned char* p) { return Pack(p[0], p[1], p[2], p[3]); }

inline void StoreWord(uint32_t w, unsigned char* p) {
  p[0] = uint8_t(w);
  p[1] = uint8_t(w >> 8);
  p[2] = uint8_t(w >> 16);
  p[3] = uint8_t(w >> 24);
}

inline uint32_t SubWord(uint32_t w) {
  const uint8_t* s = g_tables.sbox;
  return Pack(s[w & 0xFF], s[(w >> 8) & 0xFF], s[(w >> 16) & 0xFF], s[w >> 24]);
}

// One straight code path per block length and round count: the loop bounds are
// constants, so the compiler unrolls the rounds and the column indices fold.
template <int NB, int NR, int C1, int C2, int C3>
void EncryptBlock(const uint32_t* rk, const unsigned char* in, unsigned char* out) {
  const Tables& t = g_tables;
  uint32_t s[NB], n[NB];
#pragma GCC unroll 8
  for (int c = 0; c < NB; ++c)
    s[c] = LoadWord(in + 4 * c) ^ rk[c];
#pragma GCC unroll 14
  for (int r = 1; r < NR; ++r) {
#pragma GCC unroll 8
    for (int c = 0; c < NB; ++c)
      n[c] = t.te[0][s[c] & 0xFF] ^ t.te[1][(s[(c + C1) % NB] >> 8) & 0xFF] ^ t.te[2][(s[(c + C2) % NB] >> 16) & 0xFF] ^
             t.te[3][s[(c + C3) % NB] >> 24] ^ rk[r * NB + c];
#pragma GCC unroll 8
    for (int c = 0; c < NB; ++c)
      s[c] = n[c];
  }
#pragma GCC unroll 8
  for (int c = 0; c < NB; ++c)
    n[c] = t.fe[0][s[c] & 0xFF] ^ t.fe[1][(s[(c + C1) % NB] >> 8) & 0xFF] ^ t.fe[2][(s[(c + C2) % NB] >> 16) & 0xFF] ^
           t.fe[3][s[(c + C3) % NB] >> 24] ^ rk[NR * NB + c];
#pragma GCC unroll 8
  for (int c = 0; c < NB; ++c)
    StoreWord(n[c], out + 4 * c);
}

template <int NB, int NR, int C1, int C2, int C3>
void DecryptBlock(const uint32_t* rk, const unsigned char* in, unsigned char* out) {
  const Tables& t = g_tables;
  uint32_t s[NB], n[NB];
#pragma GCC unroll 8
  for (int c = 0; c < NB; ++c)
    s[c] = LoadWord(in + 4 * c) ^ rk[c];
#pragma GCC unroll 14
  for (int r = 1; r < NR; ++r) {
#pragma GCC unroll 8
    for (int c = 0; c < NB; ++c)
      n[c] = t.td[0][s[c] & 0xFF] ^ t.td[1][(s[(c + NB - C1) % NB] >> 8) & 0xFF] ^
             t.td[2][(s[(c + NB - C2) % NB] >> 16) & 0xFF] ^ t.td[3][s[(c + NB - C3) % NB] >> 24] ^ rk[r * NB + c];
#pragma GCC unroll 8
    for (int c = 0; c < NB; ++c)
      s[c] = n[c];
  }
#pragma GCC unroll 8
  for (int c = 0; c < NB; ++c)
    n[c] = t.fd[0][s[c] & 0xFF] ^ t.fd[1][(s[(c + NB - C1) % NB] >> 8) & 0xFF] ^
           t.fd[2][(s[(c + NB - C2) % NB] >> 16) & 0xFF] ^ t.fd[3][s[(c + NB - C3) % NB] >> 24] ^ rk[NR * NB + c];
#pragma GCC unroll 8
  for (int c = 0; c < NB; ++c)
    StoreWord(n[c], out + 4 * c);
}

typedef void (*BlockFunction)(const uint32_t*, const unsigned char*, unsigned char*);

// Indexed by (block words - 4) / 2 and (rounds - 10) / 2.
const BlockFunction g_encrypt[3][3] = {
    {EncryptBlock<4, 10, 1, 2, 3>, EncryptBlock<4, 12, 1, 2, 3>, EncryptBlock<4, 14, 1, 2, 3>},
    {nullptr, EncryptBlock<6, 12, 1, 2, 3>, EncryptBlock<6, 14, 1, 2, 3>},
    {nullptr, nullptr, EncryptBlock<8, 14, 1, 3, 4>}};
const BlockFunction g_decrypt[3][3] = {
    {DecryptBlock<4, 10, 1, 2, 3>, DecryptBlock<4, 12, 1, 2, 3>, DecryptBlock<4, 14, 1, 2, 3>},
    {nullptr, DecryptBlock<6, 12, 1, 2, 3>, DecryptBlock<6, 14, 1, 2, 3>},
    {nullptr, nullptr, DecryptBlock<8, 14, 1, 3, 4>}};

inline BlockFunction Select(const BlockFunction (&table)[3][3], int blockWords, int rounds) {
  if (blockWords < 4 || blockWords > 8 || (blockWords & 1) || rounds < 10 || rounds > 14 || (rounds & 1))
    return nullptr;
  return table[(blockWords - 4) / 2][(rounds - 10) / 2];
}

} // namespace AESDetail

AES::AES() { std::call_once(AESDetail::g_tablesOnce, AESDetail::BuildOnce); }

bool AES::BuildTables() {
  try {
    std::call_once(AESDetail::g_tablesOnce, AESDetail::BuildOnce);
  } catch (const char*) {
    return false;
  }
  return AESDetail::g_tablesBuilt;
}

void AES::SetLengths(int keyBits, int blockBits) {
  const bool keyOk = keyBits == 128 || keyBits == 192 || keyBits == 256;
  const bool blockOk = blockBits == 128 || blockBits == 192 || blockBits == 256;
  std::memset(m_roundKeys, 0, sizeof(m_roundKeys));
  if (!keyOk || !blockOk) {
    m_keyWords = m_blockWords = m_rounds = 0;
    return;
  }
  m_keyWords = keyBits / 32;
  m_blockWords = blockBits / 32;
  m_rounds = (m_keyWords > m_blockWords ? m_keyWords : m_blockWords) + 6;
}

void AES::KeyExpansion(const unsigned char* key) {
  if (m_rounds == 0 || m_keyWords <= 0 || key == nullptr)
    return; // unconfigured: nothing to expand into
  const int nk = m_keyWords;
  const int total = m_blockWords * (m_rounds + 1);
  for (int i = 0; i < nk; ++i)
    m_roundKeys[i] = AESDetail::LoadWord(key + 4 * i);
  for (int i = nk; i < total; ++i) {
    uint32_t temp = m_roundKeys[i - 1];
    if (i % nk == 0)
      temp = AESDetail::SubWord(AESDetail::Rotl(temp, 24)) ^ AESDetail::g_tables.rcon[i / nk];
    else if (nk == 8 && i % nk == 4)
      temp = AESDetail::SubWord(temp);
    m_roundKeys[i] = m_roundKeys[i - nk] ^ temp;
  }
}

void AES::SetEncryptKey(const unsigned char* key) { KeyExpansion(key); }

void AES::SetDecryptKey(const unsigned char* key) {
  KeyExpansion(key);
  if (m_rounds == 0)
    return;
  const AESDetail::Tables& t = AESDetail::g_tables;
  const int nb = m_blockWords;
  for (int i = nb; i < nb * m_rounds; ++i) {
    const uint32_t w = m_roundKeys[i];
    // InvMixColumns of a word: the decryption tables hold InvMixColumns of S^-1(b),
    // so feeding them S(b) leaves the plain InvMixColumns.
    m_roundKeys[i] = t.td[0][t.sbox[w & 0xFF]] ^ t.td[1][t.sbox[(w >> 8) & 0xFF]] ^ t.td[2][t.sbox[(w >> 16) & 0xFF]] ^
                     t.td[3][t.sbox[w >> 24]];
  }
  for (int j = 0; j < m_rounds / 2; ++j)
    for (int c = 0; c < nb; ++c) {
      uint32_t& a = m_roundKeys[j * nb + c];
      uint32_t& b = m_roundKeys[(m_rounds - j) * nb + c];
      const uint32_t swap = a;
      a = b;
      b = swap;
    }
}

void AES::CipherBlock(const unsigned char* input, unsigned char* output) const {
  if (AESDetail::BlockFunction f = AESDetail::Select(AESDetail::g_encrypt, m_blockWords, m_rounds))
    f(m_roundKeys, input, output);
}

void AES::InvCipherBlock(const unsigned char* input, unsigned char* output) const {
  if (AESDetail::BlockFunction f = AESDetail::Select(AESDetail::g_decrypt, m_blockWords, m_rounds))
    f(m_roundKeys, input, output);
}

void AES::Encrypt(const unsigned char* input, unsigned char* output, unsigned int count, BlockMode mode) const {
  if (count == 0)
    return;
  AESDetail::BlockFunction f = AESDetail::Select(AESDetail::g_encrypt, m_blockWords, m_rounds);
  if (!f)
    return;
  const size_t blockBytes = size_t(m_blockWords) * 4;
  switch (mode) {
  case ECB:
    for (unsigned int i = 0; i < count; ++i)
      f(m_roundKeys, input + i * blockBytes, output + i * blockBytes);
    break;
  case CBC: {
    unsigned char chain[32] = {};
    for (unsigned int i = 0; i < count; ++i) {
      const unsigned char* in = input + i * blockBytes;
      for (size_t k = 0; k < blockBytes; ++k)
        chain[k] ^= in[k];
      f(m_roundKeys, chain, chain);
      std::memcpy(output + i * blockBytes, chain, blockBytes);
    }
    break;
  }
  default: assert(!"Unknown mode!"); break;
  }
}

void AES::Decrypt(const unsigned char* input, unsigned char* output, unsigned int count, BlockMode mode) const {
  if (count == 0)
    return;
  AESDetail::BlockFunction f = AESDetail::Select(AESDetail::g_decrypt, m_blockWords, m_rounds);
  if (!f)
    return;
  const size_t blockBytes = size_t(m_blockWords) * 4;
  switch (mode) {
  case ECB:
    for (unsigned int i = 0; i < count; ++i)
      f(m_roundKeys, input + i * blockBytes, output + i * blockBytes);
    break;
  case CBC: {
    // The previous ciphertext block is kept aside, so decrypting in place is safe too.
    unsigned char previous[32] = {}, current[32];
    for (unsigned int i = 0; i < count; ++i) {
      const unsigned char* in = input + i * blockBytes;
      unsigned char* out = output + i * blockBytes;
      std::memcpy(current, in, blockBytes);
      f(m_roundKeys, current, out);
      for (size_t k = 0; k < blockBytes; ++k)
        out[k] ^= previous[k];
      std::memcpy(previous, current, blockBytes);
    }
    break;
  }
  default: assert(!"Unknown mode!"); break;
  }
}

} // namespace Brevanteclor

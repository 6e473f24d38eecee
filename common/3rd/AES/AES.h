#pragma once
// Rijndael block cipher: AES (FIPS-197) with a 128-bit block, plus the 192-bit and
// 256-bit blocks of the original Rijndael definition. Whole blocks only; padding
// and initialisation vectors are the caller's business.
#include <cstdint>

namespace Brevanteclor {

class AES {
public:
  enum BlockMode { ECB = 0, CBC = 1 };

  // Builds the shared tables on first use; throws the text "Tables failed to
  // initialize" (a const char*) when they cannot be built.
  AES();

  // Lengths in bits, each 128, 192 or 256. Anything else leaves the object
  // unconfigured (all counts 0). Any key prepared before is void.
  void SetLengths(int keyBits, int blockBits);

  // The key has 4 * key-words bytes. A no-op on an unconfigured object.
  void KeyExpansion(const unsigned char* key);
  void SetEncryptKey(const unsigned char* key);
  void SetDecryptKey(const unsigned char* key);

  // One block of block-words * 4 bytes. Nothing is written while unconfigured.
  void CipherBlock(const unsigned char* input, unsigned char* output) const;
  void InvCipherBlock(const unsigned char* input, unsigned char* output) const;

  // `count` whole blocks. CBC always starts from an all-zero chaining value and
  // carries nothing into the next call.
  void Encrypt(const unsigned char* input, unsigned char* output, unsigned int count, BlockMode mode) const;
  void Decrypt(const unsigned char* input, unsigned char* output, unsigned int count, BlockMode mode) const;

  // Makes sure the shared tables exist; answers whether they are complete.
  static bool BuildTables();

  int GetBlockWords() const { return m_blockWords; }
  int GetKeyWords() const { return m_keyWords; }
  int GetRounds() const { return m_rounds; }

private:
  int32_t m_blockWords = 0;
  int32_t m_keyWords = 0;
  int32_t m_rounds = 0;
  uint32_t m_roundKeys[120] = {};
};

} // namespace Brevanteclor

// Object encryption of stream data past 2 GiB: the ciphers and digests count
// in 32 bits inside, so larger data must go through them in pieces of one
// keystream or chain, never cut short or skipped. Checked against OpenSSL's
// AES-128-CBC and against the RC4 keystream run in small steps. (The MD5
// engine hands size_t lengths to OpenSSL's EVP and has no such limit.)
#include "pdf/cos/CipherPrimitives.h"
#include "pdf/cos/ObjectEncryption.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace CryptLargeDataTestDetail {

using COS::CipherType;
using COS::ObjID;

const size_t kLarge = (size_t(1) << 31) + 48; // past INT32_MAX, a whole number of AES blocks

// The object key as the PDF standard computes it: MD5 over the file key, the
// low three bytes of the number and both of the generation, "sAlT" for AES.
std::string ObjectKeyOf(const std::string& fileKey, ObjID id, bool aes) {
  std::string material = fileKey;
  for (int shift : {0, 8, 16})
    material += char((id.number >> shift) & 0xFF);
  material += char(id.generation & 0xFF);
  material += char(id.generation >> 8);
  if (aes)
    material += "sAlT";
  COS::MD5State state;
  COS::MD5Init(state);
  COS::MD5Update(state, reinterpret_cast<const uint8_t*>(material.data()), int32_t(material.size()));
  uint8_t digest[16];
  COS::MD5Final(state, digest);
  return std::string(reinterpret_cast<const char*>(digest), aes ? 16 : std::min<size_t>(fileKey.size() + 5, 16));
}

std::string Pattern(size_t size) {
  std::string out(size, '\0');
  for (size_t i = 0; i < size; i += 4096)
    out[i] = static_cast<char>(i >> 12);
  for (size_t i = size - 64; i < size; ++i)
    out[i] = static_cast<char>(i * 7);
  return out;
}

// AES-128-CBC through EVP in 1 GiB updates (EVP counts in int), PKCS#7 padded.
std::string EvpEncrypt(const std::string& key, const std::string& iv, const std::string& clear) {
  std::string out = iv;
  const size_t start = out.size();
  out.resize(start + clear.size() + 16);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                     reinterpret_cast<const unsigned char*>(iv.data()));
  size_t written = start;
  for (size_t at = 0; at < clear.size();) {
    const int piece = static_cast<int>(std::min<size_t>(clear.size() - at, size_t(1) << 30));
    int length = 0;
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(&out[written]), &length,
                      reinterpret_cast<const unsigned char*>(clear.data() + at), piece);
    written += static_cast<size_t>(length);
    at += static_cast<size_t>(piece);
  }
  int length = 0;
  EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(&out[written]), &length);
  written += static_cast<size_t>(length);
  EVP_CIPHER_CTX_free(context);
  out.resize(written);
  return out;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
const bool kUnderSanitizer = true;
#else
const bool kUnderSanitizer = false;
#endif
#else
const bool kUnderSanitizer = false;
#endif

TEST(CryptLargeData, AesAndRc4CoverDataPastTwoGigabytes) {
  // Several copies of 2 GiB plus AddressSanitizer's shadow and quarantine, or
  // ThreadSanitizer's shadow (a multiple of all memory written; the test ran
  // past 14 GB there and was killed), go past what a test machine holds; the
  // plain build runs this test. It has one thread: ThreadSanitizer has
  // nothing to look at in it.
  if (kUnderSanitizer) {
    GTEST_SKIP() << "skipped under a sanitizer: 2 GiB buffers exceed its memory budget";
  }
  std::string clear, cipher;
  try {
    clear = Pattern(kLarge);
  } catch (const std::bad_alloc&) {
    GTEST_SKIP() << "not enough memory for 2 GiB of test data";
  }
  const std::string fileKey = "0123456789abcdef";
  const ObjID id(12, 0);

  // AES: OpenSSL encrypts, ours decrypts in place and gives every byte back.
  {
    const std::string objectKey = ObjectKeyOf(fileKey, id, true);
    try {
      cipher = EvpEncrypt(objectKey, "fedcba9876543210", clear);
    } catch (const std::bad_alloc&) {
      GTEST_SKIP() << "not enough memory for 4 GiB of test data";
    }
    COS::Encrypt_Algorithm_3_1(cipher, id, fileKey, CipherType::AES, true);
    ASSERT_EQ(cipher.size(), clear.size());
    EXPECT_TRUE(cipher == clear) << "AES decryption past 2 GiB differs";
    std::string().swap(cipher);
  }

  // RC4: the last bytes carry the keystream at their own offset, as a run of
  // the primitive in 1 MiB steps gives it.
  {
    const std::string objectKey = ObjectKeyOf(fileKey, id, false);
    std::string data = clear;
    COS::Encrypt_Algorithm_3_1(data, id, fileKey, CipherType::RC4, false);
    COS::RC4State state;
    COS::RC4SetKey(state, reinterpret_cast<const uint8_t*>(objectKey.data()), int32_t(objectKey.size()));
    std::string keystream(size_t(1) << 20, '\0');
    size_t at = 0;
    bool same = true;
    while (at < kLarge) {
      const size_t piece = std::min(keystream.size(), kLarge - at);
      std::memset(&keystream[0], 0, piece);
      COS::RC4Crypt(state, reinterpret_cast<uint8_t*>(&keystream[0]), int32_t(piece));
      // Compare a few places per step and the whole tail.
      for (size_t k = 0; k < piece; k += (at + piece == kLarge ? 1 : 65521))
        same = same && static_cast<char>(clear[at + k] ^ keystream[k]) == data[at + k];
      at += piece;
    }
    EXPECT_TRUE(same) << "RC4 past 2 GiB differs from the keystream";
  }
}

} // namespace CryptLargeDataTestDetail
} // namespace MUZ
} // namespace Brevanteclor

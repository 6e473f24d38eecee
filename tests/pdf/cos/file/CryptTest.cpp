// Object encryption: the MD5 and RC4 primitives, per-object keys, RC4 and
// AES-128 on strings and stream data, the digest engines, and the document's
// walk over an object (which crypt filter applies to which string or stream,
// and what happens to a stream's Crypt filter entries). Expected values come
// from OpenSSL's EVP functions, called here directly, and from published
// test vectors; the documents are small files written by the test.
#include "common/Errors.h"
#include "pdf/cos/CipherPrimitives.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/MD5.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ObjectEncryption.h"
#include "pdf/cos/RandomBytes.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/SHA1.h"
#include "pdf/cos/StandardSecurityAlgorithms.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace CryptTest {

using COS::CipherType;
using COS::Object;
using COS::ObjectPtr;
using COS::ObjID;

// Two lowercase digits per byte, high half first, so 0x0A gives "0a". The loop variable is
// unsigned because a plain char may be signed: 0xFF would then shift to -1 and index before the
// digit table.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Reads the digits in pairs, and the k + 1 bound drops an odd last digit: "abc" gives the single
// byte 0xAB. A pair that does not start with a number makes std::stoi throw, so callers pass hex
// digits.
std::string Unhex(const std::string& hex) {
  std::string out;
  for (size_t k = 0; k + 1 < hex.size(); k += 2)
    out += char(std::stoi(hex.substr(k, 2), nullptr, 16));
  return out;
}

// Turns a call into a comparable string: empty when fn returns normally, otherwise the code of the
// last error in the thrown list. An exception with an empty list gives "<empty>", which keeps it
// apart from success. Exceptions of other types pass through and fail the test. The case tables
// below rely on this when they use "" as the expected code of a case that must succeed.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const KOB::Errors& errors) {
    return errors.empty() ? std::string("<empty>") : errors.back().GetCode();
  }
  return std::string();
}

// The generator is taken by reference, so consecutive calls continue one sequence and give
// different texts. Each test seeds its own generator with a constant, and std::mt19937 yields the
// same numbers everywhere, so a failing size or key can be reproduced.
std::string RandomText(std::mt19937& generator, size_t size) {
  std::string text(size, '\0');
  for (char& c : text)
    c = char(generator() & 0xFF);
  return text;
}

// ---- independent references: OpenSSL EVP ----

std::string EvpDigest(const EVP_MD* md, const std::string& data) {
  // The buffer fits the longest digest EVP has. EVP_Digest sets size to the real length, 16 for
  // MD5 and 20 for SHA-1, and just that many bytes are returned.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), out, &size, md, nullptr);
  return std::string(reinterpret_cast<char*>(out), size);
}

// AES-128-CBC through EVP; pad selects PKCS#7 padding.
std::string EvpAes(const std::string& key, const std::string& iv, const std::string& data, bool encrypt, bool pad) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // EVP reads 16 bytes from both pointers without knowing the strings' lengths, so key and iv must
  // each hold at least 16 bytes.
  EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                    reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0);
  // With padding on, encryption appends 1 to 16 bytes and decryption checks and strips them. With
  // it off, the data must be a whole number of 16-byte blocks, or the final step below fails.
  EVP_CIPHER_CTX_set_padding(ctx, pad ? 1 : 0);
  // Padding can lengthen the output by up to one block, so the buffer is made larger than the
  // input and cut to n + m at the end.
  std::string out(data.size() + 32, '\0');
  int n = 0, m = 0;
  EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                   reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
  // The final step writes its bytes directly after the n bytes already produced. It returns 1 on
  // success; bad padding or an incomplete block shows up here and not in the update call.
  const int ok = EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[n]), &m);
  EVP_CIPHER_CTX_free(ctx);
  // A failure comes back as readable text, so the comparison in the calling test fails and prints
  // it.
  if (ok != 1)
    return "<EVP failed>";
  out.resize(size_t(n + m));
  return out;
}

// RC4 from OpenSSL's legacy provider; empty when the provider is missing.
std::string EvpRc4(const std::string& key, const std::string& data, bool& available) {
  // The library context and the cipher are set up on the first call and kept for the rest of the
  // process. A failed load is not tried again: context is then set while rc4 stays null, and each
  // later call reports available as false.
  static OSSL_LIB_CTX* context = nullptr;
  static EVP_CIPHER* rc4 = nullptr;
  if (!context) {
    // A context of its own leaves the default one, which the other EVP helpers use, untouched by
    // the providers loaded here.
    context = OSSL_LIB_CTX_new();
    if (OSSL_PROVIDER_load(context, "legacy") && OSSL_PROVIDER_load(context, "default"))
      rc4 = EVP_CIPHER_fetch(context, "RC4", nullptr);
  }
  available = rc4 != nullptr;
  if (!rc4)
    return std::string();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // The cipher is chosen first without a key, because the key length has to be set before the key
  // is handed over. RC4 in EVP assumes 16 bytes by default, so giving a 5-byte key at once would
  // make it read past the key's end.
  EVP_CipherInit_ex2(ctx, rc4, nullptr, nullptr, 1, nullptr);
  EVP_CIPHER_CTX_set_key_length(ctx, int(key.size()));
  EVP_CipherInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr, 1, nullptr);
  std::string out(data.size(), '\0');
  int n = 0;
  // RC4 is a stream cipher: the output is as long as the input and nothing is held back, so no
  // final step follows.
  EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                   reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
  EVP_CIPHER_CTX_free(ctx);
  return out;
}

// The object key as the format defines it, computed with EVP's MD5.
std::string ReferenceObjectKey(const std::string& fileKey, ObjID id, bool aes) {
  // Builds the digest input as file key, three number bytes and two generation bytes, low byte
  // first in both. Object 300000 (0x0493E0) with generation 65534 adds E0 93 04 FE FF. AES keys
  // get four more bytes, so the same object has different keys under the two ciphers.
  std::string material = fileKey;
  for (int shift : {0, 8, 16})
    material += char((id.number >> shift) & 0xFF);
  material += char(id.generation & 0xFF);
  material += char(id.generation >> 8);
  if (aes)
    material += "sAlT";
  const std::string digest = EvpDigest(EVP_md5(), material);
  // An RC4 key is five bytes longer than the file key, up to the 16 bytes of the digest: 5 gives
  // 10, and 11 gives 16. An AES-128 key takes the whole digest however short the file key is.
  return digest.substr(0, aes ? 16 : std::min<size_t>(fileKey.size() + 5, 16));
}

// ---- MD5 and RC4 primitives ----

std::string PrimitiveMd5(const std::string& data, const std::vector<size_t>& pieces) {
  // Feeds data in the given piece sizes and then whatever is left, so an empty list means one
  // single update. The digest must not depend on how the data was cut.
  COS::MD5State state;
  COS::MD5Init(state);
  size_t at = 0;
  for (size_t piece : pieces) {
    // Clamping lets one list of pieces serve data of all sizes. With one byte of data and pieces
    // 3, 5, 70, the first update gets 1 byte and the others get 0.
    const size_t n = std::min(piece, data.size() - at);
    COS::MD5Update(state, reinterpret_cast<const uint8_t*>(data.data()) + at, int32_t(n));
    at += n;
  }
  COS::MD5Update(state, reinterpret_cast<const uint8_t*>(data.data()) + at, int32_t(data.size() - at));
  uint8_t digest[16];
  COS::MD5Final(state, digest);
  return std::string(reinterpret_cast<char*>(digest), 16);
}

TEST(CipherPrimitives, Md5AgreesWithOpenSsl) {
  EXPECT_EQ(Hex(PrimitiveMd5("", {})), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(PrimitiveMd5("abc", {})), "900150983cd24fb0d6963f7d28e17f72");
  std::mt19937 generator(7);
  // MD5 ends a message with one marker byte and an 8-byte length. At 55 bytes these just fill the
  // 64-byte block, while at 56 they need another one; 119 and 120 are the same pair one block
  // later. The other sizes sit around whole blocks or run over many.
  for (size_t size : {1, 55, 56, 63, 64, 65, 119, 120, 128, 1000, 4099}) {
    const std::string data = RandomText(generator, size);
    const std::string expected = EvpDigest(EVP_md5(), data);
    EXPECT_EQ(Hex(PrimitiveMd5(data, {})), Hex(expected)) << size;
    // In pieces that straddle block boundaries, and byte by byte.
    EXPECT_EQ(Hex(PrimitiveMd5(data, {3, 5, 70, 1, 64, 13})), Hex(expected)) << size;
    EXPECT_EQ(Hex(PrimitiveMd5(data, std::vector<size_t>(size, 1))), Hex(expected)) << size;
  }
  // A negative or zero length appends nothing.
  COS::MD5State state;
  COS::MD5Init(state);
  // The length parameter is signed. Taken as unsigned, -3 would become a huge count and read far
  // beyond the literal, so the digest must still be that of the empty message.
  COS::MD5Update(state, reinterpret_cast<const uint8_t*>("xyz"), -3);
  COS::MD5Update(state, reinterpret_cast<const uint8_t*>("xyz"), 0);
  uint8_t digest[16];
  COS::MD5Final(state, digest);
  EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(digest), 16)), "d41d8cd98f00b204e9800998ecf8427e");
}

// Works in place on its own copy of data and returns it. Unlike in PrimitiveMd5 the pieces are not
// clamped, so together they must not exceed the size of data.
std::string PrimitiveRc4(const std::string& key, std::string data, const std::vector<size_t>& pieces = {}) {
  COS::RC4State state;
  COS::RC4SetKey(state, reinterpret_cast<const uint8_t*>(key.data()), int32_t(key.size()));
  size_t at = 0;
  for (size_t piece : pieces) {
    COS::RC4Crypt(state, reinterpret_cast<uint8_t*>(&data[at]), int32_t(piece));
    at += piece;
  }
  // The rest is addressed as start plus offset, which is still a valid pointer when the pieces
  // used up everything and the length is 0, as with 10 + 22 over 32 bytes.
  COS::RC4Crypt(state, reinterpret_cast<uint8_t*>(&data[0]) + at, int32_t(data.size() - at));
  return data;
}

TEST(CipherPrimitives, Rc4KnownVectorsAndKeystreamContinuity) {
  EXPECT_EQ(Hex(PrimitiveRc4("Key", "Plaintext")), "bbf316e8d940af0ad3");
  EXPECT_EQ(Hex(PrimitiveRc4("Wiki", "pedia")), "1021bf0420");
  EXPECT_EQ(Hex(PrimitiveRc4("Secret", "Attack at dawn")), "4543cb48deea40ac797757fb1333");
  const std::string data(32, 'q');
  // The state must carry the keystream on from one call to the next. If the second call started
  // the keystream again, the bytes from offset 10 on would differ.
  EXPECT_EQ(PrimitiveRc4("k", data, {10, 22}), PrimitiveRc4("k", data));
  EXPECT_EQ(PrimitiveRc4("k", PrimitiveRc4("k", data)), data);
  std::mt19937 generator(11);
  for (size_t keySize : {1, 5, 10, 16, 32}) {
    const std::string key = RandomText(generator, keySize), message = RandomText(generator, 777);
    bool available = false;
    const std::string expected = EvpRc4(key, message, available);
    // Without the legacy provider there is nothing to compare with, and the fixed vectors above
    // remain the check.
    if (!available)
      break;
    EXPECT_EQ(Hex(PrimitiveRc4(key, message)), Hex(expected)) << keySize;
  }
}

// ---- per-object keys and Encrypt_Algorithm_3_1 ----

// Each object is encrypted with the MD5 of the file key and its identifier:
// what a reader keyed that way decrypts is the data given.
TEST(ObjectEncryption, ObjectKeysAgreeWithMd5OverKeyAndIdentifier) {
  std::mt19937 generator(3);
  // The identifiers reach the edges of the key material: 16777217 is 0x1000001, whose fourth byte
  // is dropped, 9999999999 does not fit 32 bits, and generations 256 and 65534 need the high
  // generation byte. The key sizes lie on both sides of 11 bytes, where n + 5 reaches 16.
  struct Case {
    size_t keyBytes;
    ObjID id;
  } cases[] = {{5, {1, 0}},           {5, {16777217, 0}}, {7, {12, 3}},  {11, {300000, 65534}},
               {16, {9999999999, 7}}, {16, {42, 256}},    {16, {42, 0}}, {10, {0xABCDEF, 1}}};
  const std::string message = RandomText(generator, 40);
  for (const Case& c : cases) {
    const std::string fileKey = RandomText(generator, c.keyBytes);
    for (bool aes : {false, true}) {
      SCOPED_TRACE(std::to_string(c.keyBytes) + " " + std::to_string(c.id.number) + " " + (aes ? "AES" : "RC4"));
      std::string data = message;
      // The last argument selects decryption, so false encrypts. The result replaces data, which
      // is why each round starts from a fresh copy of message.
      COS::Encrypt_Algorithm_3_1(data, c.id, fileKey, aes ? CipherType::AES : CipherType::RC4, false);
      // RC4 keys are min(n + 5, 16) bytes long, AES keys 16.
      const std::string reference = ReferenceObjectKey(fileKey, c.id, aes);
      if (aes) {
        // 40 bytes are padded with 8 to reach 48, and the 16-byte vector in front makes 64. The
        // assertion has to stop the test on a mismatch, since the next line cuts the string at
        // offset 16.
        ASSERT_EQ(data.size(), 64u); // the vector and three blocks
        EXPECT_EQ(Hex(EvpAes(reference, data.substr(0, 16), data.substr(16), false, true)), Hex(message));
      } else {
        EXPECT_EQ(Hex(data), Hex(PrimitiveRc4(reference, message)));
      }
    }
  }
  const std::string fileKey(5, 'k');
  const auto rc4 = [&](ObjID id) {
    std::string data = message;
    COS::Encrypt_Algorithm_3_1(data, id, fileKey, CipherType::RC4, false);
    return data;
  };
  // Only the low three bytes of the number count; both bytes of the generation do.
  EXPECT_EQ(rc4({1, 0}), rc4({16777217, 0}));
  // Generation 256 adds the bytes 00 01 and generation 0 adds 00 00, so a key built from the low
  // byte alone would give equal results here.
  EXPECT_NE(rc4({1, 0}), rc4({1, 256}));
}

TEST(ObjectEncryption, Rc4IsItsOwnInverse) {
  const std::string fileKey = Unhex("0123456789abcdef0011223344556677");
  const ObjID id(27, 0);
  std::string data = "A string (with parentheses) and bytes \x01\x02\xFF";
  const std::string clear = data;
  COS::Encrypt_Algorithm_3_1(data, id, fileKey, CipherType::RC4, false);
  EXPECT_NE(data, clear);
  bool available = false;
  const std::string expected = EvpRc4(ReferenceObjectKey(fileKey, id, false), clear, available);
  if (available) {
    EXPECT_EQ(Hex(data), Hex(expected));
  }
  // For RC4 the direction flag must make no difference, since both directions XOR the same
  // keystream: "decrypting" the clear text yields the encrypted text.
  std::string again = clear;
  COS::Encrypt_Algorithm_3_1(again, id, fileKey, CipherType::RC4, true);
  EXPECT_EQ(again, data);
  COS::Encrypt_Algorithm_3_1(data, id, fileKey, CipherType::RC4, true);
  EXPECT_EQ(data, clear);
}

TEST(ObjectEncryption, AesAgreesWithOpenSslBothWays) {
  std::mt19937 generator(5);
  const std::string fileKey = RandomText(generator, 16);
  const ObjID id(9, 2);
  const std::string objectKey = ReferenceObjectKey(fileKey, id, true);
  // The sizes cover no data, sizes just around one and two blocks, and a run of many blocks.
  for (size_t size : {0, 1, 15, 16, 17, 31, 32, 100, 4096}) {
    SCOPED_TRACE(size);
    const std::string clear = RandomText(generator, size);
    // Ours encrypted, EVP decrypts: the vector in front, PKCS#7 padding.
    std::string ours = clear;
    COS::Encrypt_Algorithm_3_1(ours, id, fileKey, CipherType::AES, false);
    // Padding adds at least one byte, so a size that fills its blocks gains a whole extra one.
    // Size 15 gives 16 + 16 = 32, size 16 gives 16 + 32 = 48, and size 0 still gives 32.
    EXPECT_EQ(ours.size(), 16 + 16 * (size / 16 + 1));
    EXPECT_EQ(Hex(EvpAes(objectKey, ours.substr(0, 16), ours.substr(16), false, true)), Hex(clear));
    // The whole is one CBC run from a zero block: 16 random bytes, then the data.
    const std::string whole = EvpAes(objectKey, std::string(16, '\0'), ours, false, true);
    ASSERT_EQ(whole.size(), 16 + size);
    EXPECT_EQ(Hex(whole.substr(16)), Hex(clear));
    // EVP encrypted, ours decrypts.
    const std::string iv = RandomText(generator, 16);
    // The same layout is built by hand: the vector in clear, then the padded blocks. Decryption
    // must take the vector from the data and return neither it nor the padding.
    std::string theirs = iv + EvpAes(objectKey, iv, clear, true, true);
    COS::Encrypt_Algorithm_3_1(theirs, id, fileKey, CipherType::AES, true);
    EXPECT_EQ(Hex(theirs), Hex(clear));
    // A fresh vector every time.
    std::string second = clear;
    COS::Encrypt_Algorithm_3_1(second, id, fileKey, CipherType::AES, false);
    // Equal text under the same key must not start with the same vector, otherwise the two results
    // would be identical and show that the texts are equal.
    EXPECT_NE(second.substr(0, 16), ours.substr(0, 16));
  }
}

TEST(ObjectEncryption, AesDecryptionRefusesDamagedDataAndLeavesIt) {
  const std::string fileKey(16, 'K');
  const ObjID id(4, 0);
  const std::string objectKey = ReferenceObjectKey(fileKey, id, true);
  const std::string iv(16, 'v');
  // A last block whose decrypted bytes we choose: no EVP padding.
  auto withLastBlock = [&](const std::string& block) {
    // The block must be exactly 16 bytes long, because EVP runs without padding here. Its last
    // bytes then stand where the decryption looks for padding, after one block of 'd' that should
    // survive.
    return iv + EvpAes(objectKey, iv, std::string(16, 'd') + block, true, false);
  };
  // An empty code means that decryption succeeds and gives result. With a code set, result is not
  // used and the data must stay as it was. Lengths 17, 33 and 40 are no whole number of blocks,
  // and 16 leaves no block after the vector. A padding count of 17 exceeds a block, and bytes 03
  // 04 03 disagree with their own count of 3.
  struct Case {
    const char* what;
    std::string data;
    std::string code;
    std::string result;
  } cases[] = {
      {"empty", "", "", ""},
      {"one block", std::string(16, 'x'), "MUZ::ERR_PDF_OBJECT_DAMAGED", ""},
      {"17 bytes", std::string(17, 'x'), "MUZ::ERR_PDF_OBJECT_DAMAGED", ""},
      {"33 bytes", std::string(33, 'x'), "MUZ::ERR_PDF_OBJECT_DAMAGED", ""},
      {"40 bytes", std::string(40, 'x'), "MUZ::ERR_PDF_OBJECT_DAMAGED", ""},
      {"pad 17", withLastBlock(std::string(15, 'p') + "\x11"), "MUZ::ERR_PDF_OBJECT_DAMAGED", ""},
      {"pad 3 with a wrong byte", withLastBlock(std::string(13, 'p') + "\x03\x04\x03"), "MUZ::ERR_PDF_OBJECT_DAMAGED",
       ""},
      {"pad 1", withLastBlock(std::string(15, 'p') + "\x01"), "", std::string(16, 'd') + std::string(15, 'p')},
      {"pad 0 drops nothing", withLastBlock(std::string(15, 'p') + std::string(1, '\0')), "",
       std::string(16, 'd') + std::string(15, 'p') + std::string(1, '\0')},
      {"pad 16", withLastBlock(std::string(16, '\x10')), "", std::string(16, 'd')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = c.data;
    EXPECT_EQ(ErrorOf([&] { COS::Encrypt_Algorithm_3_1(data, id, fileKey, CipherType::AES, true); }), c.code);
    // On an error the caller still holds the original bytes, so a failure must be found before
    // anything is written back to data.
    EXPECT_EQ(Hex(data), Hex(c.code.empty() ? c.result : c.data));
  }
}

TEST(ObjectEncryption, ShortFileKeyStillGivesAnAesKey) {
  const std::string fileKey(5, 'k');
  // Five key bytes, five identifier bytes and the four extra AES bytes make 14 bytes of digest
  // input, and MD5 still yields the 16 bytes that AES-128 needs.
  std::string data = "short key";
  COS::Encrypt_Algorithm_3_1(data, {3, 0}, fileKey, CipherType::AES, false);
  EXPECT_EQ(EvpAes(ReferenceObjectKey(fileKey, {3, 0}, true), data.substr(0, 16), data.substr(16), false, true),
            "short key");
  COS::Encrypt_Algorithm_3_1(data, {3, 0}, fileKey, CipherType::AES, true);
  EXPECT_EQ(data, "short key");
}

TEST(ObjectEncryption, RandomBytesAreFreshAndOfTheSizeAsked) {
  const std::string a = COS::RandomBytes(32), b = COS::RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  // Two independent runs of 32 bytes agree by chance once in 2^256, so equality means that the
  // generator repeats itself.
  EXPECT_NE(a, b);
  EXPECT_EQ(COS::RandomBytes(0), "");
}

// ---- digest engines ----

TEST(DigestEngines, KnownDigestsAndPiecewiseFeeding) {
  // Finish without any Update gives the digest of the empty message. It returns raw bytes, hence
  // the Hex around it, and Update returns the engine so that calls can be chained.
  EXPECT_EQ(Hex(COS::MD5().Finish()), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(COS::SHA1().Finish()), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(Hex(COS::SHA1().Update(std::string("abc")).Finish()), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Hex(COS::SHA1().Update(std::string("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")).Finish()),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Hex(COS::MD5().Update(std::string("abc")).Finish()), "900150983cd24fb0d6963f7d28e17f72");

  std::mt19937 generator(13);
  for (size_t size : {55, 56, 63, 64, 65, 200, 1000}) {
    const std::string data = RandomText(generator, size);
    const std::string md5 = PrimitiveMd5(data, {});
    const std::string sha1 = EvpDigest(EVP_sha1(), data);
    COS::MD5 m;
    COS::SHA1 s;
    // The overload for a single byte must fill the block buffer just as the one for ranges does.
    for (char c : data) {
      m.Update(uint8_t(c));
      s.Update(uint8_t(c));
    }
    EXPECT_EQ(m.Finish(), md5) << size;
    EXPECT_EQ(s.Finish(), sha1) << size;
    COS::SHA1 pieces;
    // A null pointer with a count of 5 and a valid pointer with a count of 0 must both add
    // nothing. The engine then sees bytes 0 to 6 and the rest from 7 on, which is data itself.
    pieces.Update(data.data(), 7).Update(nullptr, 5).Update(data.data() + 7, 0).Update(data.substr(7));
    EXPECT_EQ(pieces.Finish(), sha1) << size;
    // Pieces that straddle block boundaries, and whole blocks fed while part
    // of a block waits.
    COS::MD5 md5Pieces;
    COS::SHA1 sha1Pieces;
    // The offset advances by the old step before the next one is computed. The steps run 1, 4, 13,
    // 40, 24, 73, so the pieces start at 0, 1, 5, 18, 58 and 82. The added 1 keeps a step from
    // becoming 0, which would loop forever.
    for (size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 97 + 1) {
      const size_t count = std::min(step, data.size() - at);
      md5Pieces.Update(data.data() + at, count);
      sha1Pieces.Update(data.data() + at, count);
    }
    EXPECT_EQ(md5Pieces.Finish(), md5) << size;
    EXPECT_EQ(sha1Pieces.Finish(), sha1) << size;
  }
}

// ---- the document's walk ----

const std::string kID0 = "0123456789abcdef";

// A small file of three objects (catalog, page tree, encryption dictionary)
// whose encryption dictionary holds entries plus /R, /O, /U and /P made for
// the empty user password and the owner password "owner".
std::string MakeFile(const std::string& entries, int revision, int keyBits, bool encryptMetadata) {
  // The order matters: /U is computed from /O, /P, the file identifier and the metadata flag. What
  // is passed here must match what the file says further down, otherwise the handler derives
  // another key from the file than the one behind /U. The key length goes through uint8_t, so
  // keyBits must stay below 256.
  const std::string o = COS::Encrypt_Algorithm_3_3("owner", "", uint8_t(keyBits), uint8_t(revision));
  // This is -4 as a signed 32-bit number, the form in which /P is written below. The two have to
  // be changed together.
  const uint32_t p = 0xFFFFFFFC;
  const std::string u =
      revision == 2 ? COS::Encrypt_Algorithm_3_4("", kID0, uint8_t(keyBits), 2, o, p, encryptMetadata)
                    : COS::Encrypt_Algorithm_3_5("", kID0, uint8_t(keyBits), uint8_t(revision), o, p, encryptMetadata);
  // An object's number is its position plus one. The encryption dictionary must therefore stay
  // third, since the trailer refers to 3 0 R, and another object would also require a new xref
  // count and /Size.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [] /Count 0 >>",
      "<< /Filter /Standard " + entries + " /R " + std::to_string(revision) + " /O <" + Hex(o) + "> /U <" + Hex(u) +
          "> /P -4 >>",
  };
  std::string file = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t k = 0; k < objects.size(); ++k) {
    // The offset is taken before the object is appended, so it points at the object's number,
    // where the cross-reference table has to lead.
    offsets.push_back(file.size());
    file += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
  }
  const size_t xref = file.size();
  file += "xref\n0 4\n0000000000 65535 f\r\n";
  for (size_t offset : offsets) {
    char line[32];
    // A cross-reference entry is exactly 20 bytes long: ten digits, a space, five digits, a space,
    // the letter and a two-byte line end. Readers find entries by multiplying, so neither the zero
    // padding nor the \r\n may change.
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
    file += line;
  }
  file += "trailer\n<< /Size 4 /Root 1 0 R /Encrypt 3 0 R /ID [<" + Hex(kID0) + "> <" + Hex(kID0) +
          ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return file;
}

// A document over a file of its own; the bytes live as long as it does.
struct OpenFile {
  // Members are destroyed in reverse order, so the document goes first, then the handler, and the
  // bytes last.
  std::shared_ptr<std::string> bytes;
  std::shared_ptr<COS::StandardSecurityHandler> handler;
  std::shared_ptr<COS::Document> document;
};

// The handler is kept beside the document because tests ask it for the file key and compute
// reference object keys from that. The bytes are a copy, so callers may pass a temporary string.
OpenFile Open(const std::string& file, bool strict = false) {
  OpenFile opened;
  opened.bytes = std::make_shared<std::string>(file);
  opened.handler = std::make_shared<COS::StandardSecurityHandler>("");
  opened.document = std::make_shared<COS::Document>(std::make_shared<IO::StringBuffer>(*opened.bytes), strict,
                                                    opened.handler, 0, COS::Options(), nullptr);
  return opened;
}

// The crypt filters of the V 4 files below.
const std::string kFilters = "/CF << /StdCF << /CFM /AESV2 /Length 16 >> /RC4CF << /CFM /V2 >>"
                             " /NoneCF << /Type /CryptFilter >> /BadCF << /CFM /AESV3 >>"
                             " /TypedCF << /Type /Other /CFM /V2 >> >>";

// strF and stmF are names without the slash, either a filter from kFilters or Identity, which /CF
// does not define. The metadata flag is used twice, in the dictionary and in the computation of
// /U, because it takes part in deriving the file key. The entry is written only for false;
// otherwise the file relies on the default.
std::string V4File(const std::string& strF, const std::string& stmF, bool encryptMetadata = true) {
  return MakeFile("/V 4 /Length 128 " + kFilters + " /StrF /" + strF + " /StmF /" + stmF +
                      (encryptMetadata ? "" : " /EncryptMetadata false"),
                  4, 128, encryptMetadata);
}

// Reads one value from text with no document behind it, so a reference such as 7 0 R stays a
// reference.
Object Parse(const std::string& text) {
  auto stream = std::make_shared<IO::ConstStringBuffer>(text);
  COS::Reader reader(stream, nullptr, PDF_1_7, false);
  return *reader.Read(false, true);
}

// The data is taken as given and not encoded. A /FlateDecode in the dictionary is just an entry
// whose fate the tests watch; the bytes are not compressed.
Object Stream(const std::string& dictionary, const std::string& data) {
  Object stream;
  stream.MakeStream(data);
  stream.dictionary = Parse(dictionary).dictionary;
  return stream;
}

// A space follows each element and each value, which explains expected texts such as "<</Filter
// [/FlateDecode ] >>". Entries come in the order they are stored, so a moved or leftover entry
// shows. Stream data is left out and has to be compared through text. The object must not contain
// itself, as nothing here limits the recursion.
std::string Written(const Object& object) {
  // Compact text of a value for comparisons: kind and text, recursively.
  switch (object.type) {
  case Object::Type::Array: {
    std::string out = "[";
    for (const ObjectPtr& e : object.array)
      out += Written(*e) + " ";
    return out + "]";
  }
  case Object::Type::Dictionary:
  case Object::Type::Stream: {
    std::string out = "<<";
    for (const COS::DicItem& item : object.dictionary)
      out += "/" + item.key + " " + Written(*item.value) + " ";
    return out + ">>";
  }
  case Object::Type::Name: return "/" + object.text;
  case Object::Type::Null: return "null";
  case Object::Type::Reference: return std::to_string(object.id.number) + " R";
  // Strings, numbers and booleans all end here without a mark of their kind, so the string (12)
  // and the number 12 look the same.
  default: return object.text;
  }
}

// One library session is created before the first test of the suite and deleted after the last.
// Each test's documents are locals, so they are gone before the session is.
class DocumentCrypt : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_library = new SuiteLibrary::Session(); }
  static void TearDownTestSuite() {
    delete s_library;
    s_library = nullptr;
  }
  static SuiteLibrary::Session* s_library;
};
SuiteLibrary::Session* DocumentCrypt::s_library = nullptr;

// The test files hold only objects 1 to 3, so no object 12 exists in them. The objects are built
// in memory, and the identifier serves to derive the key.
const ObjID kID(12, 0);

TEST_F(DocumentCrypt, UnencryptedDocumentChangesNothingButChecksTheIdentifier) {
  std::string file = MakeFile("/V 2 /Length 128", 3, 128, true);
  // The same file without /Encrypt in its trailer.
  file.replace(file.find("/Encrypt 3 0 R "), 15, "");
  const OpenFile opened = Open(file);
  ASSERT_FALSE(opened.document->IsEncrypted());
  Object string(std::string("clear"), false);
  opened.document->DecryptObjectData(string, kID);
  opened.document->EncryptObjectData(string, kID);
  EXPECT_EQ(string.text, "clear");
  // Number 0, generation 65535 and a number of eleven digits are refused even though nothing would
  // be encrypted, so a wrong identifier is noticed in clear documents as well.
  EXPECT_EQ(ErrorOf([&] { opened.document->DecryptObjectData(string, ObjID(0, 0)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(ErrorOf([&] { opened.document->EncryptObjectData(string, ObjID(5, 65535)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(ErrorOf([&] { opened.document->EncryptObjectData(string, ObjID(10000000000ULL, 0)); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(opened.document->CryptAllowsObjectStreams());
}

TEST_F(DocumentCrypt, V2UsesTheFileKeyForEverythingAndIgnoresCryptFilters) {
  const OpenFile opened = Open(MakeFile("/V 2 /Length 128", 3, 128, true));
  COS::EncryptionData fileKey;
  opened.handler->GetDefaultEncryptionKey(fileKey);
  Object object = Parse("<< /A (one) /B [(two) /Name 12 true null 3 0 R] /C << /D (three) >> >>");
  const Object clear = object;
  opened.document->EncryptObjectData(object, kID);
  bool available = false;
  // The string sits inside an array in the dictionary, yet its key comes from the identifier
  // passed for the whole object: nested direct values have no identifier of their own.
  const std::string expected = EvpRc4(ReferenceObjectKey(fileKey, kID, false), "two", available);
  if (available) {
    EXPECT_EQ(Hex(object.dictionary.Get("B")->array[0]->text), Hex(expected));
  }
  EXPECT_EQ(object.dictionary.Get("B")->array[1]->text, "Name");
  EXPECT_NE(object.dictionary.Get("C")->dictionary.Get("D")->text, "three");
  opened.document->DecryptObjectData(object, kID);
  EXPECT_EQ(Written(object), Written(clear));

  // Here /Crypt is an entry like others: it stays in the dictionary, the undefined name /Whatever
  // raises no error, and the data goes through RC4 with the object key. The data was clear to
  // begin with, so "decrypting" it changes it.
  Object stream = Stream("<< /Filter /Crypt /DecodeParms << /Name /Whatever >> >>", "stream data");
  opened.document->DecryptObjectData(stream, kID);
  EXPECT_EQ(Written(stream), "<</Filter /Crypt /DecodeParms <</Name /Whatever >> >>");
  EXPECT_NE(stream.text, "stream data");
  EXPECT_TRUE(opened.document->CryptAllowsObjectStreams());
}

TEST_F(DocumentCrypt, ScalarsAndEmptyDataAreLeftAlone) {
  const OpenFile opened = Open(V4File("StdCF", "StdCF"));
  // The empty string is the delicate one. Encrypt_Algorithm_3_1 with AES would turn it into 32
  // bytes, a vector and a block of padding, so the walk must pass over empty strings and, below,
  // over empty stream data.
  for (const char* text : {"12", "/Name", "true", "null", "7 0 R", "()"}) {
    Object object = Parse(text);
    const std::string before = Written(object);
    opened.document->EncryptObjectData(object, kID);
    EXPECT_EQ(Written(object), before) << text;
    opened.document->DecryptObjectData(object, kID);
    EXPECT_EQ(Written(object), before) << text;
  }
  Object empty = Stream("<< /Length 0 >>", "");
  opened.document->EncryptObjectData(empty, kID);
  EXPECT_EQ(empty.text, "");
}

// The operations single out no object by its type or number: the encryption
// dictionary and cross-reference streams stay in clear because their readers
// and writers never hand them over (SecuritySuite's new documents with
// cross-reference streams are checked by qpdf).
TEST_F(DocumentCrypt, NoObjectIsSingledOutByItsTypeOrNumber) {
  const OpenFile opened = Open(V4File("StdCF", "StdCF"));
  // Object 3 is the file's encryption dictionary, read as opening reads it:
  // without decryption, so its O and U are as stored.
  Object encrypt = *opened.document->ReadIndirectObjectInternal(ObjID(3, 0), true, false, false);
  const std::string before = Written(encrypt);
  Object copy = encrypt;
  // Passing the dictionary's real identifier shows that it gets no exemption: its strings change
  // and then come back.
  opened.document->EncryptObjectData(copy, ObjID(3, 0));
  EXPECT_NE(Written(copy), before);
  opened.document->DecryptObjectData(copy, ObjID(3, 0));
  EXPECT_EQ(Written(copy), before);
  Object xref = Stream("<< /Type /XRef /ID [(abc) (def)] /W [1 2 1] >>", "xref data");
  opened.document->EncryptObjectData(xref, kID);
  EXPECT_NE(xref.text, "xref data");
  EXPECT_NE(xref.dictionary.Get("ID")->array[0]->text, "abc");
  opened.document->DecryptObjectData(xref, kID);
  EXPECT_EQ(xref.text, "xref data");
  EXPECT_EQ(xref.dictionary.Get("ID")->array[0]->text, "abc");
}

TEST_F(DocumentCrypt, SignatureValuesStayInClear) {
  const OpenFile opened = Open(V4File("StdCF", "StdCF"));
  // contentsClear says whether /Contents must survive encryption unchanged. The third case has no
  // /Type and still counts as a signature value, while an annotation's /Contents is ordinary text.
  // /Name is expected to be encrypted in all of them, so the exemption covers one entry and not
  // the dictionary.
  struct Case {
    const char* dictionary;
    bool contentsClear;
  } cases[] = {
      {"<< /Type /Sig /Filter /Adobe.PPKLite /ByteRange [0 1 2 3] /Contents <3082> /Name (signer) >>", true},
      {"<< /Type /DocTimeStamp /ByteRange [0 1 2 3] /Contents <3082> /Name (signer) >>", true},
      {"<< /Filter /Adobe.PPKLite /ByteRange [0 1 2 3] /Contents <3082> /Name (signer) >>", true},
      // A signature field with its value inline.
      {"<< /FT /Sig /V << /Type /Sig /ByteRange [0 1 2 3] /Contents <3082> /Name (signer) >> /Name (signer) >>", true},
      {"<< /Type /Annot /Contents (a comment) /Name (signer) >>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dictionary);
    Object object = Parse(c.dictionary);
    // Points into object, either at the inline field value or at object itself. It remains usable
    // over both calls because they change the strings in place.
    Object* sig = object.dictionary.Contains("V") ? object.dictionary.Get("V").get() : &object;
    const std::string contents = sig->dictionary.Get("Contents")->text;
    opened.document->EncryptObjectData(object, kID);
    EXPECT_EQ(sig->dictionary.Get("Contents")->text == contents, c.contentsClear);
    EXPECT_NE(sig->dictionary.Get("Name")->text, "signer");
    opened.document->DecryptObjectData(object, kID);
    // Decryption has to recognise the same dictionaries. If it did not, it would run /Contents,
    // which was left in clear, through the cipher and damage the signature or fail.
    EXPECT_EQ(sig->dictionary.Get("Contents")->text, contents);
    EXPECT_EQ(sig->dictionary.Get("Name")->text, "signer");
  }
}

TEST_F(DocumentCrypt, StringsUseStrFAndStreamsStmF) {
  const OpenFile opened = Open(V4File("StdCF", "Identity"));
  COS::EncryptionData fileKey;
  opened.handler->GetDefaultEncryptionKey(fileKey);
  const std::string objectKey = ReferenceObjectKey(fileKey, kID, true);
  // Encrypted by EVP as a writer would have: decrypts with StdCF (AES).
  const std::string iv(16, 'i');
  // The string is laid out as in a file, with the vector in front of the padded blocks, so this
  // checks decryption without relying on the document's own encryption.
  Object string(iv + EvpAes(objectKey, iv, "secret text", true, true), false);
  opened.document->DecryptObjectData(string, kID);
  EXPECT_EQ(string.text, "secret text");
  // Stream data stays; strings in its dictionary do not.
  Object stream = Stream("<< /DecodeParms << /Key (abc) >> >>", "clear data");
  opened.document->EncryptObjectData(stream, kID);
  EXPECT_EQ(stream.text, "clear data");
  const std::string encrypted = stream.dictionary.Get("DecodeParms")->dictionary.Get("Key")->text;
  EXPECT_EQ(EvpAes(objectKey, encrypted.substr(0, 16), encrypted.substr(16), false, true), "abc");
  // Strings encrypted, streams not: an object stream would show them in clear.
  EXPECT_FALSE(opened.document->CryptAllowsObjectStreams());
  EXPECT_TRUE(Open(V4File("StdCF", "StdCF")).document->CryptAllowsObjectStreams());
  // With strings under Identity there is nothing an object stream could expose, so it is allowed,
  // as it is when both use the same filter.
  EXPECT_TRUE(Open(V4File("Identity", "StdCF")).document->CryptAllowsObjectStreams());
}

TEST_F(DocumentCrypt, DecryptingStreamsFollowsTheirCryptFilter) {
  const OpenFile opened = Open(V4File("StdCF", "StdCF"));
  COS::EncryptionData fileKey;
  opened.handler->GetDefaultEncryptionKey(fileKey);
  bool available = false;
  // A trial call whose result is dropped; it only finds out whether the RC4 reference exists. If
  // not, rc4Data stays empty, and the loop below skips the cases that have empty data.
  EvpRc4("k", "x", available);
  const std::string rc4Data =
      available ? EvpRc4(ReferenceObjectKey(fileKey, kID, false), "rc4 data", available) : std::string();
  const std::string iv(16, 'j');
  const std::string aesData = iv + EvpAes(ReferenceObjectKey(fileKey, kID, true), iv, "aes data", true, true);

  // entriesAfter and dataAfter count only when code is empty. Decryption takes the /Crypt filter
  // out together with its parameters: [/Crypt /FlateDecode] with [<< /Name /RC4CF >> null] becomes
  // [/FlateDecode] with [null]. If /Crypt was the sole filter, both entries disappear, leaving
  // "<<>>". A stream without /Crypt keeps its entries and uses the filter that /StmF names.
  struct Case {
    const char* what;
    std::string dictionary;
    std::string data;
    std::string code;
    std::string entriesAfter;
    std::string dataAfter;
  } cases[] = {
      {"Crypt without parameters: Identity", "<< /Filter /Crypt >>", "as is", "", "<<>>", "as is"},
      {"Crypt naming RC4CF in an array", "<< /Filter [/Crypt /FlateDecode] /DecodeParms [<< /Name /RC4CF >> null] >>",
       rc4Data, "", "<</Filter [/FlateDecode ] /DecodeParms [null ] >>", "rc4 data"},
      {"only Crypt in the array", "<< /Filter [/Crypt] /DecodeParms [null] >>", "as is", "", "<<>>", "as is"},
      {"the misspelt key comes first and counts",
       "<< /DecodeParams << /Name /RC4CF >> /Filter /Crypt /DecodeParms << /Name /Nope >> >>", rc4Data, "", "<<>>",
       "rc4 data"},
      {"no Crypt: StmF", "<< /Filter /FlateDecode >>", aesData, "", "<</Filter /FlateDecode >>", "aes data"},
      {"no filter: StmF", "<< >>", aesData, "", "<<>>", "aes data"},
      // A null value is an absent entry: the stream still reads.
      {"null filter: StmF", "<< /Filter null >>", aesData, "", "<<>>", "aes data"},
      {"Crypt with null parameters: Identity", "<< /Filter /Crypt /DecodeParms null >>", "as is", "", "<<>>", "as is"},
      {"Crypt not first", "<< /Filter [/FlateDecode /Crypt] >>", "x", "MUZ::ERR_NOT_IMPLEMENTED", "", ""},
      {"filter a reference", "<< /Filter 5 0 R >>", "x", "MUZ::ERR_PDF_SYNTAX", "", ""},
      {"parameters not a dictionary", "<< /Filter /Crypt /DecodeParms [<< /Name /RC4CF >>] >>", "x",
       "MUZ::ERR_PDF_SYNTAX", "", ""},
      {"parameter array of another length", "<< /Filter [/Crypt /FlateDecode] /DecodeParms [null] >>", "x",
       "MUZ::ERR_PDF_SYNTAX", "", ""},
      {"first filter not a name", "<< /Filter [5] >>", "x", "MUZ::ERR_PDF_SYNTAX", "", ""},
      {"first parameters a number", "<< /Filter [/Crypt] /DecodeParms [5] >>", "x", "MUZ::ERR_PDF_SYNTAX", "", ""},
      {"crypt-filter name a number", "<< /Filter /Crypt /DecodeParms << /Name 4 >> >>", "x", "MUZ::ERR_PDF_SYNTAX", "",
       ""},
      {"unknown crypt filter", "<< /Filter /Crypt /DecodeParms << /Name /Nope >> >>", "x", "MUZ::ERR_PDF_STRUCTURE", "",
       ""},
      {"method None goes to the handler", "<< /Filter /Crypt /DecodeParms << /Name /NoneCF >> >>", "x",
       "MUZ::ERR_PDF_STRUCTURE", "", ""},
      {"method AESV3", "<< /Filter /Crypt /DecodeParms << /Name /BadCF >> >>", "x", "MUZ::ERR_PDF_UNSUPPORTED_FEATURE",
       "", ""},
      {"damaged AES data", "<< >>", std::string(20, 'z'), "MUZ::ERR_PDF_OBJECT_DAMAGED", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.data.empty())
      continue; // RC4 reference not available
    Object stream = Stream(c.dictionary, c.data);
    EXPECT_EQ(ErrorOf([&] { opened.document->DecryptObjectData(stream, kID); }), c.code);
    if (!c.code.empty())
      continue;
    EXPECT_EQ(Written(stream), c.entriesAfter);
    EXPECT_EQ(stream.text, c.dataAfter);
  }
}

TEST_F(DocumentCrypt, EncryptingStreamsKeepsTheirEntries) {
  const OpenFile opened = Open(V4File("StdCF", "StdCF"));
  // clear says whether the data must come out unchanged, which holds where the crypt filter is
  // Identity, named or by default. Cases with a code end at the error, so their clear value is not
  // looked at.
  struct Case {
    const char* what;
    std::string dictionary;
    bool clear;
    std::string code;
  } cases[] = {
      {"Crypt naming Identity", "<< /Filter [/Crypt] /DecodeParms [<< /Name /Identity >>] >>", true, ""},
      {"Crypt without parameters", "<< /Filter /Crypt >>", true, ""},
      {"Crypt with null parameters", "<< /Filter [/Crypt /FlateDecode] /DecodeParms null >>", true, ""},
      // Written under the named filter (RC4), not StmF (AES): it reads back below.
      {"Crypt naming RC4CF", "<< /Filter /Crypt /DecodeParms << /Name /RC4CF >> >>", false, ""},
      {"no Crypt", "<< /Filter [/FlateDecode] >>", false, ""},
      {"null filter", "<< /Filter null >>", false, ""},
      {"first filter a number", "<< /Filter [5] >>", false, "MUZ::ERR_PDF_SYNTAX"},
      {"filter a string", "<< /Filter (Crypt) >>", false, "MUZ::ERR_PDF_SYNTAX"},
      {"parameters a number", "<< /Filter [/Crypt] /DecodeParms 4 >>", false, "MUZ::ERR_PDF_SYNTAX"},
      {"crypt-filter name a number", "<< /Filter /Crypt /DecodeParms << /Name 3 >> >>", false, "MUZ::ERR_PDF_SYNTAX"},
      // Refused when written, since no reader could decrypt it.
      {"unknown crypt filter", "<< /Filter /Crypt /DecodeParms << /Name /Nope >> >>", false, "MUZ::ERR_PDF_STRUCTURE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object stream = Stream(c.dictionary, "the data");
    const std::string entries = Written(stream);
    EXPECT_EQ(ErrorOf([&] { opened.document->EncryptObjectData(stream, kID); }), c.code);
    if (!c.code.empty())
      continue;
    // Encryption has to keep the /Crypt entries, since a reader learns from them which filter to
    // undo. The check comes before the decryption below, which removes them.
    EXPECT_EQ(Written(stream), entries);
    EXPECT_EQ(stream.text == "the data", c.clear);
    // What was written reads back.
    opened.document->DecryptObjectData(stream, kID);
    EXPECT_EQ(stream.text, "the data");
  }
}

TEST_F(DocumentCrypt, RoundTripsGiveBackTheBytes) {
  for (const char* cf : {"StdCF", "RC4CF"}) {
    SCOPED_TRACE(cf);
    const OpenFile opened = Open(V4File(cf, cf));
    Object object = Parse("<< /T (title) /K [(a) (bb) <00ff>] >>");
    const std::string before = Written(object);
    // The two copies must not share their strings. With shared strings the second call would
    // encrypt what the first had encrypted, and both results would be equal under AES too.
    Object first = object, second = object;
    opened.document->EncryptObjectData(first, kID);
    opened.document->EncryptObjectData(second, kID);
    // RC4 is deterministic; AES takes a fresh vector each time.
    EXPECT_EQ(Written(first) == Written(second), std::string(cf) == "RC4CF");
    opened.document->DecryptObjectData(first, kID);
    opened.document->DecryptObjectData(second, kID);
    EXPECT_EQ(Written(first), before);
    EXPECT_EQ(Written(second), before);
  }
}

TEST_F(DocumentCrypt, MissingCryptFiltersAndStrictTypeCheck) {
  const OpenFile noCF = Open(MakeFile("/V 4 /Length 128 /StmF /StdCF /StrF /StdCF", 4, 128, true));
  // 32 bytes is a valid length for AES data, a vector and one block, so the expected error comes
  // from the filter missing in the file and not from the data.
  Object stream = Stream("<< >>", std::string(32, 's'));
  EXPECT_EQ(ErrorOf([&] { noCF.document->DecryptObjectData(stream, kID); }), "MUZ::ERR_PDF_STRUCTURE");

  // /TypedCF has /Type /Other: refused in strict mode only.
  Object string(std::string("typed"), false);
  const OpenFile lenient = Open(V4File("TypedCF", "StdCF"));
  EXPECT_EQ(ErrorOf([&] { lenient.document->EncryptObjectData(string, kID); }), "");
  // A fresh string is needed because the lenient document has already encrypted the first one.
  // Both files are the same, so the strict flag alone makes the difference.
  Object other(std::string("typed"), false);
  const OpenFile strict = Open(V4File("TypedCF", "StdCF"), true);
  EXPECT_EQ(ErrorOf([&] { strict.document->EncryptObjectData(other, kID); }), "MUZ::ERR_PDF_STRUCTURE");
}

TEST_F(DocumentCrypt, ClearMetadataStaysClearOnlyWhenTheFileSaysSo) {
  for (bool encryptMetadata : {true, false}) {
    SCOPED_TRACE(encryptMetadata);
    const OpenFile opened = Open(V4File("StdCF", "StdCF", encryptMetadata));
    Object metadata = Stream("<< /Type /Metadata /Subtype /XML >>", "<x:xmpmeta/>");
    opened.document->EncryptObjectData(metadata, kID);
    // The text stays in clear exactly when the file carries /EncryptMetadata false.
    EXPECT_EQ(metadata.text == "<x:xmpmeta/>", !encryptMetadata);
    // Decryption must come to the same decision as encryption. The clear text is 12 bytes long, no
    // valid length for AES data, so treating it as encrypted would end in an error.
    opened.document->DecryptObjectData(metadata, kID);
    EXPECT_EQ(metadata.text, "<x:xmpmeta/>");
    // The same bytes under another /Type are encrypted in both rounds, so the flag affects
    // metadata streams and not streams in general.
    Object other = Stream("<< /Type /XObject >>", "<x:xmpmeta/>");
    opened.document->EncryptObjectData(other, kID);
    EXPECT_NE(other.text, "<x:xmpmeta/>");
  }
}

TEST_F(DocumentCrypt, DeepOrCyclicObjectsEndInAnError) {
  const OpenFile opened = Open(V4File("StdCF", "StdCF"));
  ObjectPtr array = std::make_shared<Object>();
  array->MakeArray();
  array->array.PushBack(array); // a cycle a caller made
  // The walk has to give up with an error here. Following the array into itself without a limit
  // would exhaust the stack.
  EXPECT_EQ(ErrorOf([&] { opened.document->EncryptObjectData(*array, kID); }), "MUZ::ERR_PDF_SYNTAX");
  // The array holds a shared pointer to itself, so its count would not reach zero when the local
  // one goes. Clearing it breaks the cycle and lets the object be freed.
  array->array.Clear();
}

} // namespace CryptTest
} // namespace MUZ
} // namespace Brevanteclor

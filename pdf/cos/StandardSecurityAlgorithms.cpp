#include "pdf/cos/StandardSecurityAlgorithms.h"

#include "pdf/cos/CipherPrimitives.h"

#include <openssl/crypto.h>

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace StandardSecurityAlgorithmsDetail {

const uint8_t kPadding[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                              0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                              0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

const uint8_t* Bytes(const EncryptionData& data) { return reinterpret_cast<const uint8_t*>(data.data()); }

// Wipes secrets held in locals when the algorithm leaves, also by an exception.
struct Wiper {
  void* at;
  size_t size;
  ~Wiper() { OPENSSL_cleanse(at, size); }
};

// RC4 over data with the key, then (for revision 3 and 4) passes with every key
// byte XORed with each of the given counters in turn.
void RC4Passes(uint8_t* data, int32_t length, const uint8_t* key, unsigned keyBytes, int first, int last) {
  uint8_t passKey[16];
  Wiper wipe{passKey, sizeof(passKey)};
  RC4State state;
  Wiper wipeState{&state, sizeof(state)};
  const int step = first <= last ? 1 : -1;
  for (int counter = first;; counter += step) {
    for (unsigned k = 0; k < keyBytes; ++k)
      passKey[k] = uint8_t(key[k] ^ uint8_t(counter));
    RC4SetKey(state, passKey, int32_t(keyBytes));
    RC4Crypt(state, data, length);
    if (counter == last)
      break;
  }
}

// Steps 1 to 3 of the O computation: the RC4 key from a (candidate) owner password.
void OwnerKey(const EncryptionData& ownerPassword, unsigned keyBytes, uint8_t revision, uint8_t key[16]) {
  const EncryptionData padded = PadPassword(ownerPassword);
  MD5State state;
  Wiper wipeState{&state, sizeof(state)};
  MD5Init(state);
  MD5Update(state, Bytes(padded), 32);
  MD5Final(state, key);
  if (revision >= 3)
    for (int round = 0; round < 50; ++round) {
      MD5Init(state);
      MD5Update(state, key, 16);
      MD5Final(state, key);
    }
}

bool SameBytes(const EncryptionData& a, const EncryptionData& b, size_t count) {
  return a.size() >= count && b.size() >= count && CRYPTO_memcmp(a.data(), b.data(), count) == 0;
}

} // namespace StandardSecurityAlgorithmsDetail

EncryptionData PadPassword(const EncryptionData& password) {
  EncryptionData padded = password.substr(0, 32);
  padded.append(reinterpret_cast<const char*>(StandardSecurityAlgorithmsDetail::kPadding), 32 - padded.size());
  return padded;
}

unsigned StandardKeyBytes(uint8_t keyBits, uint8_t revision) {
  if (revision == 2)
    return 5;
  const unsigned bytes = keyBits / 8u;
  return bytes < 5 ? 5 : bytes > 16 ? 16 : bytes;
}

EncryptionData Encrypt_Algorithm_3_2(const EncryptionData& password, const EncryptionData& fileID0, uint8_t keyBits,
                                     uint8_t revision, const EncryptionData& O, uint32_t permissions,
                                     bool encryptMetadata) {
  using namespace StandardSecurityAlgorithmsDetail;
  const unsigned n = StandardKeyBytes(keyBits, revision);
  EncryptionData padded = PadPassword(password);
  Wiper wipePadded{&padded[0], padded.size()};
  uint8_t digest[16];
  Wiper wipeDigest{digest, sizeof(digest)};
  MD5State state;
  Wiper wipeState{&state, sizeof(state)};
  MD5Init(state);
  MD5Update(state, Bytes(padded), 32);
  EncryptionData o = O.substr(0, 32);
  o.resize(32, '\0');
  MD5Update(state, Bytes(o), 32);
  const uint8_t p[4] = {uint8_t(permissions), uint8_t(permissions >> 8), uint8_t(permissions >> 16),
                        uint8_t(permissions >> 24)};
  MD5Update(state, p, 4);
  MD5Update(state, Bytes(fileID0), int32_t(fileID0.size() > 0x7FFFFFFF ? 0x7FFFFFFF : fileID0.size()));
  if (revision >= 4 && !encryptMetadata) {
    static const uint8_t kNoMetadata[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    MD5Update(state, kNoMetadata, 4);
  }
  MD5Final(state, digest);
  if (revision >= 3)
    for (int round = 0; round < 50; ++round) {
      MD5Init(state);
      MD5Update(state, digest, int32_t(n));
      MD5Final(state, digest);
    }
  return EncryptionData(reinterpret_cast<const char*>(digest), n);
}

EncryptionData Encrypt_Algorithm_3_3(const EncryptionData& ownerPassword, const EncryptionData& userPassword,
                                     uint8_t keyBits, uint8_t revision) {
  using namespace StandardSecurityAlgorithmsDetail;
  const unsigned n = StandardKeyBytes(keyBits, revision);
  uint8_t key[16];
  Wiper wipeKey{key, sizeof(key)};
  OwnerKey(ownerPassword.empty() ? userPassword : ownerPassword, n, revision, key);
  EncryptionData result = PadPassword(userPassword);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&result[0]);
  RC4Passes(bytes, 32, key, n, 0, revision >= 3 ? 19 : 0);
  return result;
}

EncryptionData Encrypt_Algorithm_3_4(const EncryptionData& userPassword, const EncryptionData& fileID0, uint8_t keyBits,
                                     uint8_t revision, const EncryptionData& O, uint32_t permissions,
                                     bool encryptMetadata) {
  using namespace StandardSecurityAlgorithmsDetail;
  EncryptionData key = Encrypt_Algorithm_3_2(userPassword, fileID0, keyBits, revision, O, permissions, encryptMetadata);
  Wiper wipeKey{&key[0], key.size()};
  EncryptionData result(reinterpret_cast<const char*>(kPadding), 32);
  RC4Passes(reinterpret_cast<uint8_t*>(&result[0]), 32, Bytes(key), unsigned(key.size()), 0, 0);
  return result;
}

EncryptionData Encrypt_Algorithm_3_5(const EncryptionData& userPassword, const EncryptionData& fileID0, uint8_t keyBits,
                                     uint8_t revision, const EncryptionData& O, uint32_t permissions,
                                     bool encryptMetadata) {
  using namespace StandardSecurityAlgorithmsDetail;
  EncryptionData key = Encrypt_Algorithm_3_2(userPassword, fileID0, keyBits, revision, O, permissions, encryptMetadata);
  Wiper wipeKey{&key[0], key.size()};
  MD5State state;
  MD5Init(state);
  MD5Update(state, kPadding, 32);
  MD5Update(state, Bytes(fileID0), int32_t(fileID0.size() > 0x7FFFFFFF ? 0x7FFFFFFF : fileID0.size()));
  uint8_t digest[16];
  MD5Final(state, digest);
  RC4Passes(digest, 16, Bytes(key), unsigned(key.size()), 0, 19);
  EncryptionData result(reinterpret_cast<const char*>(digest), 16);
  result.append(16, '\0');
  return result;
}

bool Encrypt_Algorithm_3_6(const EncryptionData& password, const EncryptionData& fileID0, uint8_t keyBits,
                           uint8_t revision, const EncryptionData& O, const EncryptionData& U, uint32_t permissions,
                           bool encryptMetadata, EncryptionData& key) {
  using namespace StandardSecurityAlgorithmsDetail;
  if (revision < 2 || revision > 4)
    return false;
  const bool r2 = revision == 2;
  const EncryptionData expected =
      r2 ? Encrypt_Algorithm_3_4(password, fileID0, keyBits, revision, O, permissions, encryptMetadata)
         : Encrypt_Algorithm_3_5(password, fileID0, keyBits, revision, O, permissions, encryptMetadata);
  if (!SameBytes(expected, U, r2 ? 32 : 16))
    return false;
  key = Encrypt_Algorithm_3_2(password, fileID0, keyBits, revision, O, permissions, encryptMetadata);
  return true;
}

bool Encrypt_Algorithm_3_7(const EncryptionData& password, const EncryptionData& fileID0, uint8_t keyBits,
                           uint8_t revision, const EncryptionData& O, const EncryptionData& U, uint32_t permissions,
                           bool encryptMetadata, EncryptionData& key) {
  using namespace StandardSecurityAlgorithmsDetail;
  if (revision < 2 || revision > 4 || O.size() < 32)
    return false;
  const unsigned n = StandardKeyBytes(keyBits, revision);
  uint8_t ownerKey[16];
  Wiper wipeKey{ownerKey, sizeof(ownerKey)};
  OwnerKey(password, n, revision, ownerKey);
  EncryptionData userPassword = O.substr(0, 32);
  Wiper wipeUser{&userPassword[0], userPassword.size()};
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&userPassword[0]);
  if (revision == 2)
    RC4Passes(bytes, 32, ownerKey, n, 0, 0);
  else
    RC4Passes(bytes, 32, ownerKey, n, 19, 0);
  return Encrypt_Algorithm_3_6(userPassword, fileID0, keyBits, revision, O, U, permissions, encryptMetadata, key);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

#include "pdf/cos/ObjectEncryption.h"

#include "common/3rd/AES/AES.h"
#include "pdf/Raise.h"
#include "pdf/cos/CipherPrimitives.h"
#include "pdf/cos/RandomBytes.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace ObjectEncryptionDetail {

const size_t kBlock = 16;

// RC4 over any length: the primitive counts in signed 32 bits, so large stream
// data goes through it in pieces of one keystream.
void RC4Whole(std::string& data, const EncryptionData& objectKey) {
  RC4State state;
  RC4SetKey(state, reinterpret_cast<const uint8_t*>(objectKey.data()), int32_t(objectKey.size()));
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&data[0]);
  size_t remaining = data.size();
  while (remaining > 0) {
    const int32_t chunk = remaining > size_t(INT32_MAX) ? INT32_MAX : int32_t(remaining);
    RC4Crypt(state, bytes, chunk);
    bytes += chunk;
    remaining -= size_t(chunk);
  }
  OPENSSL_cleanse(&state, sizeof(state));
}

// Keys the cipher for one object; the AES class accepts only 128, 192 and 256 bits.
void SetUpAES(AES& aes, const EncryptionData& objectKey, bool decrypt) {
  aes.SetLengths(int(objectKey.size() * 8), 128);
  if (aes.GetRounds() == 0)
    MUZ_THROW(ERR_INCONSISTENCY, uint64_t(objectKey.size()));
  const unsigned char* key = reinterpret_cast<const unsigned char*>(objectKey.data());
  if (decrypt)
    aes.SetDecryptKey(key);
  else
    aes.SetEncryptKey(key);
}

// Works in place in the caller's string, never in the shared scratch buffer:
// the buffer's growth cap would refuse stream data larger than it, and nothing
// here needs more than a block of room.
void DecryptAES(std::string& data, const EncryptionData& objectKey) {
  const size_t length = data.size();
  if (length == 0)
    return;
  if (length % kBlock != 0 || length < 2 * kBlock)
    throw MUZ_ERRORS(ERR_PDF_OBJECT_DAMAGED);
  AES aes;
  SetUpAES(aes, objectKey, true);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&data[0]);

  // The padding lies in the last block: check it before anything is changed, so
  // that a failure leaves the data as it was.
  unsigned char last[kBlock];
  aes.InvCipherBlock(bytes + length - kBlock, last);
  for (size_t k = 0; k < kBlock; ++k)
    last[k] ^= bytes[length - 2 * kBlock + k];
  const unsigned pad = last[kBlock - 1];
  bool padOk = pad <= kBlock;
  for (unsigned k = 2; padOk && k <= pad; ++k)
    padOk = last[kBlock - k] == pad;
  OPENSSL_cleanse(last, sizeof(last));
  if (!padOk)
    throw MUZ_ERRORS(ERR_PDF_OBJECT_DAMAGED);

  // CBC by hand over a size_t block index, so no block count has to fit the
  // cipher's 32-bit count: the vector in front chains into the first block, and
  // each ciphertext block is kept aside before it is replaced by its plaintext.
  unsigned char previous[kBlock], current[kBlock];
  std::memcpy(previous, bytes, kBlock);
  for (size_t at = kBlock; at < length; at += kBlock) {
    std::memcpy(current, bytes + at, kBlock);
    aes.InvCipherBlock(current, bytes + at);
    for (size_t k = 0; k < kBlock; ++k)
      bytes[at + k] ^= previous[k];
    std::memcpy(previous, current, kBlock);
  }
  OPENSSL_cleanse(previous, sizeof(previous));
  OPENSSL_cleanse(current, sizeof(current));
  data.resize(length - pad);
  data.erase(0, kBlock);
  OPENSSL_cleanse(&aes, sizeof(aes));
}

void EncryptAES(std::string& data, const EncryptionData& objectKey) {
  AES aes;
  SetUpAES(aes, objectKey, false);
  const size_t pad = kBlock - data.size() % kBlock;
  uint8_t vector[kBlock];
  RandomBytes(vector, kBlock);
  data.append(pad, char(pad));
  data.insert(0, reinterpret_cast<const char*>(vector), kBlock);
  OPENSSL_cleanse(vector, sizeof(vector));
  // CBC from an all-zero chaining block over the random block and the data:
  // the encrypted random block stands as the vector of the rest.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&data[0]);
  for (size_t at = 0; at < data.size(); at += kBlock) {
    if (at > 0) {
      for (size_t k = 0; k < kBlock; ++k)
        bytes[at + k] ^= bytes[at - kBlock + k];
    }
    aes.CipherBlock(bytes + at, bytes + at);
  }
  OPENSSL_cleanse(&aes, sizeof(aes));
}

// The object key: MD5 over the file key, the low three bytes of the object
// number and the two bytes of the generation (least significant first), plus
// "sAlT" for AES; its first min(n + 5, 16) bytes for RC4. AES-128 needs exactly
// 16 bytes, so for AES the whole digest is the key even when a short file key
// would give fewer.
EncryptionData ObjectKey(const EncryptionData& fileKey, ObjID id, CipherType cipher) {
  EncryptionData material = fileKey;
  material.push_back(char(id.number & 0xFF));
  material.push_back(char((id.number >> 8) & 0xFF));
  material.push_back(char((id.number >> 16) & 0xFF));
  material.push_back(char(id.generation & 0xFF));
  material.push_back(char((id.generation >> 8) & 0xFF));
  if (cipher == CipherType::AES)
    material.append("sAlT", 4);
  MD5State state;
  MD5Init(state);
  MD5Update(state, reinterpret_cast<const uint8_t*>(material.data()), int32_t(material.size()));
  uint8_t digest[16];
  MD5Final(state, digest);
  const size_t keyLength = cipher == CipherType::AES ? 16 : std::min<size_t>(fileKey.size() + 5, 16);
  EncryptionData key(reinterpret_cast<const char*>(digest), keyLength);
  OPENSSL_cleanse(&material[0], material.size());
  OPENSSL_cleanse(digest, sizeof(digest));
  OPENSSL_cleanse(&state, sizeof(state));
  return key;
}

} // namespace ObjectEncryptionDetail

void Encrypt_Algorithm_3_1(std::string& data, ObjID id, const EncryptionData& key, CipherType cipher, bool decrypt) {
  if (cipher == CipherType::AES && decrypt && data.empty())
    return;
  EncryptionData objectKey = ObjectEncryptionDetail::ObjectKey(key, id, cipher);
  struct Wipe {
    EncryptionData& key;
    ~Wipe() { OPENSSL_cleanse(&key[0], key.size()); }
  } wipe{objectKey};
  if (cipher != CipherType::AES)
    ObjectEncryptionDetail::RC4Whole(data, objectKey);
  else if (decrypt)
    ObjectEncryptionDetail::DecryptAES(data, objectKey);
  else
    ObjectEncryptionDetail::EncryptAES(data, objectKey);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// Per-object encryption of the standard security handler: every string and the
// data of every stream of an indirect object is encrypted with a key of its own,
// made from the file key and the object's number and generation.
#include "pdf/cos/EncryptionData.h"
#include "pdf/cos/ObjID.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

enum class CipherType : int32_t {
  RC4 = 0, // crypt method "V2", and every object of a /V 1 or 2 file
  AES = 1  // crypt method "AESV2": AES-128 in CBC mode
};

// Transforms data in place. RC4 is its own inverse and ignores decrypt.
// AES decrypting: empty data stays empty; a length that is not a multiple of 16,
// a length of 16, or padding that is not 1 to 16 bytes of its own count raise
// "MUZ::ERR_PDF_OBJECT_DAMAGED" and leave the data as it was. A last byte of 0
// (which no writer makes) is taken as no padding, so damaged files stay readable.
// AES encrypting: pads with p bytes of value p (1 to 16), puts 16 fresh random
// bytes in front and encrypts the whole in CBC mode from an all-zero chaining
// block, so that the first encrypted block serves a reader as the vector.
void Encrypt_Algorithm_3_1(std::string& data, ObjID id, const EncryptionData& key, CipherType cipher, bool decrypt);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

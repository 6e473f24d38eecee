#pragma once
// The key and password algorithms of the standard security handler, revisions 2
// to 4 (the PDF Reference 1.7 numbers them 3.2 to 3.7). Every byte string is an
// EncryptionData; the first file identifier element may have any length (the
// format fixes none) and is hashed as it is.
#include "pdf/cos/EncryptionData.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// The first 32 bytes of the password, filled up to 32 with the start of the
// standard's padding string.
EncryptionData PadPassword(const EncryptionData& password);

// The key length in bytes for a revision: always 5 for revision 2 (the format
// fixes it there, whatever /Length says), keyBits / 8 otherwise.
unsigned StandardKeyBytes(uint8_t keyBits, uint8_t revision);

// The file key. O is used by its first 32 bytes. The 4 bytes FF FF FF FF enter
// the hash only from revision 4 on with encryptMetadata false.
EncryptionData Encrypt_Algorithm_3_2(const EncryptionData& password, const EncryptionData& fileID0, uint8_t keyBits,
                                     uint8_t revision, const EncryptionData& O, uint32_t permissions,
                                     bool encryptMetadata);
// O from the owner password (the user password when the owner password is empty).
EncryptionData Encrypt_Algorithm_3_3(const EncryptionData& ownerPassword, const EncryptionData& userPassword,
                                     uint8_t keyBits, uint8_t revision);
// U of revision 2 (32 bytes).
EncryptionData Encrypt_Algorithm_3_4(const EncryptionData& userPassword, const EncryptionData& fileID0, uint8_t keyBits,
                                     uint8_t revision, const EncryptionData& O, uint32_t permissions,
                                     bool encryptMetadata);
// U of revisions 3 and 4 (16 bytes of digest and 16 zero bytes).
EncryptionData Encrypt_Algorithm_3_5(const EncryptionData& userPassword, const EncryptionData& fileID0, uint8_t keyBits,
                                     uint8_t revision, const EncryptionData& O, uint32_t permissions,
                                     bool encryptMetadata);
// User password check: true and the file key in key when the password gives U
// (all 32 bytes for revision 2, the first 16 for 3 and 4). A revision outside 2
// to 4, or a U shorter than the bytes compared, never matches. key is untouched
// on failure.
bool Encrypt_Algorithm_3_6(const EncryptionData& password, const EncryptionData& fileID0, uint8_t keyBits,
                           uint8_t revision, const EncryptionData& O, const EncryptionData& U, uint32_t permissions,
                           bool encryptMetadata, EncryptionData& key);
// Owner password check: recovers the user password from O and checks it as above.
bool Encrypt_Algorithm_3_7(const EncryptionData& password, const EncryptionData& fileID0, uint8_t keyBits,
                           uint8_t revision, const EncryptionData& O, const EncryptionData& U, uint32_t permissions,
                           bool encryptMetadata, EncryptionData& key);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

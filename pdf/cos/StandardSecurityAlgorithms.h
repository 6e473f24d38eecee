#pragma once
// The key and password algorithms of the standard security handler, revisions 2
// to 4 (the PDF Reference 1.7 numbers them 3.2 to 3.7), and the SHA-2 based
// ones of revisions 5 and 6 (ISO 32000-2 numbers them 2.A and 2.B). Every byte string is an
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

// ---- revisions 5 and 6: AES-256 ----
// Here passwords are UTF-8 (at most 127 bytes are used), O and U are 48 bytes
// (a 32-byte hash, an 8-byte validation salt, an 8-byte key salt), and the
// 32-byte file key is stored encrypted in /OE and /UE.

// The password hash: SHA-256 over password, salt and userData for revision 5
// (Adobe's extension level 3); for revision 6 the iterated hash of ISO 32000-2
// (at least 64 rounds of AES-128-CBC and SHA-256/384/512). userData is empty
// for the user password and the 48 bytes of U for the owner password.
EncryptionData Hash_Algorithm_2_B(const EncryptionData& password, const EncryptionData& salt,
                                  const EncryptionData& userData, uint8_t revision);
// Password check and file key of revisions 5 and 6: true and the 32-byte file
// key in key when password is the owner password (owner true) or the user
// password (owner false). O and U shorter than 48 bytes, OE or UE other than 32
// bytes, or a revision other than 5 or 6 never match; key is untouched on failure.
bool Check_Algorithm_2_A(const EncryptionData& password, bool owner, uint8_t revision, const EncryptionData& O,
                         const EncryptionData& U, const EncryptionData& OE, const EncryptionData& UE,
                         EncryptionData& key);
// True when the 16 bytes of /Perms decrypt with the file key to the
// permissions, the metadata flag and the marker "adb".
bool Check_Perms(const EncryptionData& key, const EncryptionData& perms, uint32_t permissions, bool encryptMetadata);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

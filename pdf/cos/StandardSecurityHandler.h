#pragma once
// The password security handler of the PDF format (/Filter /Standard),
// revisions 2 to 4: RC4 keys of 40 to 128 bits and the AES-128 crypt filter
// "AESV2"; revisions 5 and 6 are refused. Built from one password to open a
// file (tried as the user password, then as the owner password), or from a
// user and an owner password to encrypt a new one.
//
// Passwords are 8-bit strings as the format hashes them. Text given as UTF-8
// (what the application passes for what the user typed) is converted to
// PDFDocEncoding, Latin-1 where PDFDocEncoding has no code; other byte strings
// are taken as they are. No password or key ever goes into error data.
#include "pdf/cos/ObjectPtr.h"
#include "pdf/cos/SecurityHandler.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class StandardSecurityHandler : public SecurityHandler {
public:
  // For opening. The password may be empty. After conversion it must have at
  // most 32 bytes (else "MUZ::ERR_WRONG_PARAM", data: the length) and no control
  // characters (bytes 0 to 31 and 127 to 159 of a password not given as UTF-8,
  // or a character PDFDocEncoding and Latin-1 cannot hold): "MUZ::ERR_WRONG_PARAM"
  // with the 1-based position of the character, never its value.
  explicit StandardSecurityHandler(const std::string& password);
  // For encrypting a new document; the owner password also opens what the
  // handler encrypted, and without one no dictionary is made. "MUZ::ERR_WRONG_PARAM" for a bad password (as
  // above), both passwords empty, permission bits 1 or 2 set or a bit of 0xFFFFF0C0 clear, or no flag set.
  StandardSecurityHandler(const std::string& userPassword, const std::string& ownerPassword, uint32_t permissions,
                          bool encryptStrings, bool encryptStreams, bool encryptEmbeddedFiles,
                          SecurityHandler::KeyLength keyLength);
  // Wipes passwords and key.
  ~StandardSecurityHandler() override;

  void OnDocumentCreate(Object& encrypt, PDFVersion version, const std::string& id0, const std::string& id1) override;
  void OnDocumentOpen(const Object& encrypt, PDFVersion version, const std::string& id0, const std::string& id1,
                      uint8_t v) override;
  void GetDefaultEncryptionKey(EncryptionData& out) override;
  void GetEncryptionKey(const Object& cryptFilter, EncryptionData& out) override;
  // This handler decrypts nothing itself: always "MUZ::ERR_PDF_STRUCTURE".
  void Decrypt(const Object& cryptFilter, Object& object, const ObjID& id) override;

  // P as read (every permission, 0xFFFFFFFC, after an owner-password open or
  // after a new dictionary was made).
  uint32_t GetPermissions() const { return permissions; }
  // Whether the password opened the document as its owner (or the handler
  // made the dictionary itself). A user password grants no owner access even
  // when P grants every permission: changing the encryption stays the owner's.
  bool HasOwnerAccess() const { return m_ownerAccess; }
  KeyLength GetKeyLength() const { return keyLength; }

private:
  // Whether a new dictionary needs crypt filters.
  bool NeedsCryptFilters() const;

  std::string password;
  std::string userPassword;
  std::string ownerPassword;
  bool encryptStrings = false;
  bool encryptStreams = false;
  bool encryptEmbeddedFiles = false;
  uint8_t keyBits = 40;
  KeyLength keyLength = KeyLength40;
  EncryptionData key;
  uint32_t permissions = 0;
  ObjectPtr openedEncrypt;
  PDFVersion openedVersion = PDF_1_7;
  std::string openedFileID;
  bool m_ownerAccess = false;
  // P of a new dictionary, as given; kept apart so that a second dictionary made
  // by the same handler does not grant every permission.
  uint32_t m_newPermissions = 0;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

#pragma once
// The interface a file-level document uses to open and create encrypted files:
// it checks the password, derives the keys and hands them out per crypt filter.
// Which strings and streams get which crypt filter is the document's business
// (DocumentCrypt.cpp), not the handler's.
#include "pdf/PDFVersion.h"
#include "pdf/cos/EncryptionData.h"
#include "pdf/cos/ObjID.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Object;

class SecurityHandler {
public:
  typedef std::shared_ptr<SecurityHandler> Ptr;

  // Key lengths: 1 to 12 stand for 32 + 8 * value bits. Default is 40 bits;
  // Maximum is the longest the PDF version allows (128 bits from PDF 1.4 on,
  // 40 bits before).
  enum KeyLength : int32_t {
    KeyLengthDefault = 0,
    KeyLength40,
    KeyLength48,
    KeyLength56,
    KeyLength64,
    KeyLength72,
    KeyLength80,
    KeyLength88,
    KeyLength96,
    KeyLength104,
    KeyLength112,
    KeyLength120,
    KeyLength128,
    KeyLengthMaximum
  };

  SecurityHandler() {}
  SecurityHandler(const SecurityHandler&) = delete;
  SecurityHandler& operator=(const SecurityHandler&) = delete;
  virtual ~SecurityHandler() {}

  // Fills the empty dictionary encrypt for a new document of this version with
  // the first file identifier id0 (id1 is not used) and derives the key.
  virtual void OnDocumentCreate(Object& encrypt, PDFVersion version, const std::string& id0,
                                const std::string& id1) = 0;
  // Checks the password against the document's encryption dictionary and
  // derives the key. v is the dictionary's /V as the document read it (0 when
  // absent). A password that fits neither user nor owner:
  // "MUZ::ERR_PDF_WRONG_PASSWORD".
  virtual void OnDocumentOpen(const Object& encrypt, PDFVersion version, const std::string& id0, const std::string& id1,
                              uint8_t v) = 0;
  // The file key, for documents with /V 1 or 2.
  virtual void GetDefaultEncryptionKey(EncryptionData& key) = 0;
  // The key of a crypt filter (/V 4).
  virtual void GetEncryptionKey(const Object& cryptFilter, EncryptionData& key) = 0;
  // Decryption of a crypt filter whose method is "None", left to the handler.
  virtual void Decrypt(const Object& cryptFilter, Object& object, const ObjID& id) = 0;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

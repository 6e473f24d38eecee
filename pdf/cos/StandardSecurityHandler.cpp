#include "pdf/cos/StandardSecurityHandler.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/StandardSecurityAlgorithms.h"
#include "pdf/cos/TextString.h"

#include <openssl/crypto.h>

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace StandardSecurityHandlerDetail {

const size_t kMaxPasswordBytes = 32;
const uint32_t kAllPermissions = 0xFFFFFFFC;
const uint32_t kReservedSet = 0xFFFFF0C0;

void Wipe(std::string& secret) {
  if (!secret.empty())
    OPENSSL_cleanse(&secret[0], secret.size());
  secret.clear();
}

bool IsPrintableByte(unsigned char byte) { return (byte >= 32 && byte <= 126) || byte >= 160; }

// The password as the format hashes it. Errors carry the length or the position
// of the refused character, never a character itself.
std::string ToHandlerBytes(const std::string& password) {
  bool ascii = true;
  for (unsigned char byte : password)
    ascii = ascii && byte < 0x80;

  std::u16string units;
  bool utf8 = false;
  if (!ascii) {
    units.resize(password.size());
    const unsigned char* source = reinterpret_cast<const unsigned char*>(password.data());
    char16_t* target = &units[0];
    utf8 = KOB::RangeU8ToU16(source, source + password.size(), target, target + units.size(), KOB::RangeMode::strict) ==
           KOB::RangeResult::ok;
    units.resize(utf8 ? size_t(target - &units[0]) : 0);
  }

  std::string bytes;
  if (!utf8) {
    if (password.size() > kMaxPasswordBytes)
      MUZ_THROW(ERR_WRONG_PARAM, uint64_t(password.size()));
    for (size_t k = 0; k < password.size(); ++k)
      if (!IsPrintableByte(static_cast<unsigned char>(password[k])))
        MUZ_THROW(ERR_WRONG_PARAM, uint64_t(k + 1), std::string("password character position"));
    return password;
  }

  for (size_t k = 0; k < units.size(); ++k) {
    const char16_t unit = units[k];
    unsigned char byte = 0;
    const bool control = unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
    bool mapped = !control && PDFDocEncodeChar(unit, byte);
    if (!mapped && !control && unit >= 0xA0 && unit <= 0xFF) {
      byte = static_cast<unsigned char>(unit);
      mapped = true;
    }
    if (!mapped) {
      Wipe(bytes);
      OPENSSL_cleanse(&units[0], units.size() * sizeof(char16_t));
      MUZ_THROW(ERR_WRONG_PARAM, uint64_t(k + 1), std::string("password character position"));
    }
    bytes.push_back(static_cast<char>(byte));
  }
  OPENSSL_cleanse(&units[0], units.size() * sizeof(char16_t));
  if (bytes.size() > kMaxPasswordBytes) {
    const uint64_t length = bytes.size();
    Wipe(bytes);
    MUZ_THROW(ERR_WRONG_PARAM, length);
  }
  return bytes;
}

// The integer value of a Number, or false for another kind or a text that is
// no integer.
bool IntegerOf(const ConstObjectPtr& object, int64_t& value) {
  if (!object || object->type != Object::Type::Number)
    return false;
  try {
    value = object->ToInt();
  } catch (const KOB::Errors&) {
    return false;
  }
  return true;
}

bool IsNonEmptyName(const ConstObjectPtr& object) {
  return object && object->type == Object::Type::Name && !object->text.empty();
}

ObjectPtr NameObject(const char* name) { return std::make_shared<Object>(std::string(name), true); }

} // namespace StandardSecurityHandlerDetail

StandardSecurityHandler::StandardSecurityHandler(const std::string& password)
    : password(StandardSecurityHandlerDetail::ToHandlerBytes(password)) {}

StandardSecurityHandler::StandardSecurityHandler(const std::string& userPassword, const std::string& ownerPassword,
                                                 uint32_t permissions, bool encryptStrings, bool encryptStreams,
                                                 bool encryptEmbeddedFiles, SecurityHandler::KeyLength keyLength)
    : encryptStrings(encryptStrings), encryptStreams(encryptStreams), encryptEmbeddedFiles(encryptEmbeddedFiles),
      keyLength(keyLength), permissions(permissions), m_newPermissions(permissions) {
  using namespace StandardSecurityHandlerDetail;
  if (!userPassword.empty())
    this->userPassword = ToHandlerBytes(userPassword);
  else if (ownerPassword.empty())
    MUZ_THROW(ERR_WRONG_PARAM, std::string("user and owner password both empty"));
  this->ownerPassword = ToHandlerBytes(ownerPassword);
  if (permissions & 3u)
    MUZ_THROW(ERR_WRONG_PARAM, uint64_t(permissions));
  if ((permissions & kReservedSet) != kReservedSet)
    MUZ_THROW(ERR_WRONG_PARAM, uint64_t(permissions));
  if (!encryptStrings && !encryptStreams && !encryptEmbeddedFiles)
    MUZ_THROW(ERR_WRONG_PARAM, std::string("nothing to encrypt"));
  // The handler opens what it encrypted.
  password = this->ownerPassword;
}

StandardSecurityHandler::~StandardSecurityHandler() {
  using StandardSecurityHandlerDetail::Wipe;
  Wipe(password);
  Wipe(userPassword);
  Wipe(ownerPassword);
  Wipe(key);
}

bool StandardSecurityHandler::NeedsCryptFilters() const {
  return !(encryptStrings && encryptStreams);
}

void StandardSecurityHandler::OnDocumentOpen(const Object& encrypt, PDFVersion version, const std::string& id0,
                                             const std::string& id1, uint8_t v) {
  using namespace StandardSecurityHandlerDetail;
  openedEncrypt = std::make_shared<Object>(encrypt);
  openedVersion = version;
  openedFileID = id0;
  m_ownerAccess = false;

  if (encrypt.type != Object::Type::Dictionary)
    MUZ_THROW(ERR_PDF_STRUCTURE, std::string("Encrypt"));
  const Dictionary& dict = encrypt.dictionary;

  const ConstObjectPtr filter = dict.Get("Filter");
  if (!filter)
    MUZ_THROW(ERR_PDF_STRUCTURE, std::string("Filter"));
  if (!IsNonEmptyName(filter))
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("Filter"));
  if (version >= PDF_1_3) {
    const ConstObjectPtr subFilter = dict.Get("SubFilter");
    if (subFilter && subFilter->type != Object::Type::Name)
      MUZ_THROW(ERR_PDF_SYNTAX, std::string("SubFilter"));
  }

  int64_t value = 0;
  if (const ConstObjectPtr length = dict.Get("Length")) {
    // A /Length that no key in bits can have is dropped (the document warns
    // of it) and the revision's usual length is taken instead.
    if (IntegerOf(length, value) && value >= 40 && value <= 128 && value % 8 == 0)
      keyBits = uint8_t(value);
    else
      keyBits = v == 4 ? 128 : 40;
  } else if (v == 4) {
    // Crypt filters of the standard handler are 128-bit AES or RC4 in practice;
    // a /V 4 dictionary without /Length means that, not 40 bits.
    keyBits = 128;
  }
  keyLength = KeyLength((keyBits - 32) / 8);

  if (filter->text != "Standard")
    MUZ_THROW(ERR_PDF_INCOMPATIBLE_SEC_HANDLER, filter->text);

  // Without /R the revision, and so the password check, would be unknown: a
  // dictionary that checks no password is refused rather than opened with any.
  const ConstObjectPtr r = dict.Get("R");
  // Revisions 5 and 6 (AES-256) are not supported.
  if (!IntegerOf(r, value) || value < 2 || value > 4)
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("R"));
  const uint8_t revision = uint8_t(value);
  const ConstObjectPtr o = dict.Get("O");
  if (!o || o->type != Object::Type::String || o->text.size() != 32)
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("O"));
  const ConstObjectPtr u = dict.Get("U");
  if (!u || u->type != Object::Type::String || u->text.size() != 32)
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("U"));

  if (const ConstObjectPtr p = dict.Get("P")) {
    if (!IntegerOf(p, value))
      MUZ_THROW(ERR_PDF_SYNTAX, std::string("P"));
    permissions = uint32_t(uint64_t(value) & 0xFFFFFFFFu);
  }

  // The flag takes part in the key from revision 4 on; it is read there whatever
  // version the file claims, since the version may only be known later.
  bool encryptMetadata = true;
  if (version >= PDF_1_5 || revision >= 4) {
    if (const ConstObjectPtr flag = dict.Get("EncryptMetadata")) {
      if (flag->type != Object::Type::Boolean)
        MUZ_THROW(ERR_PDF_SYNTAX, std::string("EncryptMetadata"));
      encryptMetadata = revision < 4 || flag->ToBoolean();
    }
  }

  const bool agree = (revision == 2 && v <= 1) || (revision == 3 && v >= 1 && v <= 3) || (revision == 4 && v == 4);
  if (!agree)
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("R"), int32_t(revision), std::string("V"), int32_t(v));
  if (revision == 2) {
    // Revision 2 keys are 40 bits whatever /Length says.
    keyBits = 40;
    keyLength = KeyLength40;
  }

  if (Encrypt_Algorithm_3_6(password, id0, keyBits, revision, o->text, u->text, permissions, encryptMetadata, key))
    return;
  if (Encrypt_Algorithm_3_7(password, id0, keyBits, revision, o->text, u->text, permissions, encryptMetadata, key)) {
    permissions = kAllPermissions;
    m_ownerAccess = true;
    return;
  }
  MUZ_THROW(ERR_PDF_WRONG_PASSWORD);
}

void StandardSecurityHandler::OnDocumentCreate(Object& encrypt, PDFVersion version, const std::string& id0,
                                               const std::string& id1) {
  using namespace StandardSecurityHandlerDetail;
  if (openedEncrypt && version == openedVersion && id0 == openedFileID) {
    encrypt = *openedEncrypt;
    return;
  }
  // A handler built to open a file, or one without an owner password, makes
  // no new dictionary.
  if (ownerPassword.empty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (encryptStreams != encryptEmbeddedFiles)
    MUZ_THROW(ERR_NOT_IMPLEMENTED, std::string("EFF"));

  uint8_t v = 0, revision = 0;
  if (NeedsCryptFilters()) {
    // Partial encryption needs crypt filters: AES-128 always.
    v = 4;
    revision = 4;
    keyBits = 128;
    keyLength = KeyLength128;
  } else if (version <= PDF_1_3) {
    if (keyLength != KeyLengthDefault && keyLength != KeyLength40 && keyLength != KeyLengthMaximum)
      MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, int32_t(keyLength));
    v = 1;
    revision = 2;
    keyBits = 40;
    keyLength = KeyLength40;
  } else {
    v = 2;
    revision = 3;
    if (keyLength == KeyLengthDefault) {
      keyBits = 40;
      keyLength = KeyLength40;
    } else if (keyLength >= KeyLength40 && keyLength <= KeyLength128) {
      keyBits = uint8_t(32 + 8 * int(keyLength));
    } else if (keyLength == KeyLengthMaximum) {
      keyBits = 128;
      keyLength = KeyLength128;
    }
  }

  const EncryptionData o = Encrypt_Algorithm_3_3(ownerPassword, userPassword, keyBits, revision);
  const EncryptionData u =
      revision == 2
          ? Encrypt_Algorithm_3_4(userPassword, id0, keyBits, revision, o, m_newPermissions, true)
          : Encrypt_Algorithm_3_5(userPassword, id0, keyBits, revision, o, m_newPermissions, true);
  EncryptionData fileKey =
      Encrypt_Algorithm_3_2(userPassword, id0, keyBits, revision, o, m_newPermissions, true);

  Object dict;
  dict.MakeDictionary();
  Dictionary& items = dict.dictionary;
  items.Set("Filter", NameObject("Standard"));
  items.Set("V", std::make_shared<Object>(int32_t(v)));
  if (v != 1)
    items.Set("Length", std::make_shared<Object>(int32_t(keyBits)));
  if (v == 4) {
    ObjectPtr stdCF = std::make_shared<Object>();
    stdCF->MakeDictionary();
    stdCF->dictionary.Set("Length", std::make_shared<Object>(int32_t(16)));
    stdCF->dictionary.Set("CFM", NameObject("AESV2"));
    stdCF->dictionary.Set("AuthEvent", NameObject("DocOpen"));
    ObjectPtr cf = std::make_shared<Object>();
    cf->MakeDictionary();
    cf->dictionary.Set("StdCF", stdCF);
    items.Set("CF", cf);
    items.Set("StrF", NameObject(encryptStrings ? "StdCF" : "Identity"));
    items.Set("StmF", NameObject(encryptStreams ? "StdCF" : "Identity"));
    items.Set("EFF", NameObject(encryptEmbeddedFiles ? "StdCF" : "Identity"));
  }
  items.Set("R", std::make_shared<Object>(int32_t(revision)));
  items.Set("O", std::make_shared<Object>(o, false));
  items.Set("U", std::make_shared<Object>(u, false));
  items.Set("P", std::make_shared<Object>(int32_t(m_newPermissions)));
  if (v == 4 && version >= PDF_1_5)
    items.Set("EncryptMetadata", std::make_shared<Object>(true));

  encrypt = std::move(dict);
  Wipe(key);
  key = std::move(fileKey);
  permissions = kAllPermissions;
  m_ownerAccess = true;
}

void StandardSecurityHandler::GetDefaultEncryptionKey(EncryptionData& out) {
  if (key.empty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  out = key;
}

void StandardSecurityHandler::GetEncryptionKey(const Object& cryptFilter, EncryptionData& out) {
  using namespace StandardSecurityHandlerDetail;
  if (key.empty())
    MUZ_THROW(ERR_NOT_INITIALIZED);
  // /Length is optional and the key length in bytes; ISO 32000-1 gives it
  // in bits, as some producers write it, so a multiple of 8 from 40 to 128
  // is read as bits. Anything else is no key length at all.
  if (cryptFilter.type == Object::Type::Dictionary) {
    if (const ConstObjectPtr entry = cryptFilter.dictionary.Get("Length")) {
      int64_t length = 0;
      if (!IntegerOf(entry, length))
        MUZ_THROW(ERR_PDF_SYNTAX, std::string("Length"));
      int64_t bits = -1;
      if (length >= 5 && length <= 16)
        bits = length * 8;
      else if (length >= 40 && length <= 128 && length % 8 == 0)
        bits = length;
      else
        MUZ_THROW(ERR_PDF_SYNTAX, std::string("Length"), length);
      if (bits != int64_t(keyBits))
        MUZ_THROW(ERR_NOT_IMPLEMENTED, std::string("Length"), length);
    }
  }
  out = key;
}

void StandardSecurityHandler::Decrypt(const Object& cryptFilter, Object& object, const ObjID& id) {
  MUZ_THROW(ERR_PDF_STRUCTURE, std::string("CFM"), std::string("None"));
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

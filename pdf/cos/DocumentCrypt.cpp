// Encrypting and decrypting the strings and stream data of one indirect object.
#include "pdf/cos/Document.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/ObjectEncryption.h"

#include <openssl/crypto.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentCryptDetail {

const char* const kIdentity = "Identity";
const char* const kCrypt = "Crypt";

// Accepts a null pointer and answers false, so the result of a dictionary lookup can be passed in
// without a test.
bool IsName(const ConstObjectPtr& object, const char* name) {
  return object && object->type == Object::Type::Name && object->text == name;
}

bool IsKind(const ConstObjectPtr& object, Object::Type type) { return object && object->type == type; }

// A signature or document time-stamp dictionary; /Type is optional there, so
// a dictionary with /ByteRange and a string /Contents counts as well.
bool IsSignatureDictionary(const Object& dict) {
  const ConstObjectPtr type = dict.dictionary.Get("Type");
  // When /Type is present it decides alone: a dictionary of another type is not a signature even
  // if it has /ByteRange and /Contents.
  if (type)
    return IsName(type, "Sig") || IsName(type, "DocTimeStamp");
  return IsKind(dict.dictionary.Get("ByteRange"), Object::Type::Array) &&
         IsKind(dict.dictionary.Get("Contents"), Object::Type::String);
}

// Holds a key only while it is used.
struct KeyHolder {
  EncryptionData key;
  // Runs on every way out of the scope, exceptions included. OPENSSL_cleanse is used because a
  // compiler may drop a plain memset on memory about to be freed; the empty test avoids taking the
  // address of a first element that does not exist.
  ~KeyHolder() {
    if (!key.empty())
      OPENSSL_cleanse(&key[0], key.size());
  }
};

} // namespace DocumentCryptDetail

void Document::DecryptObjectData(Object& object, const ObjID& id) const {
  // The ID is checked before the encryption test, so an invalid one throws even in a document that
  // is not encrypted.
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
  if (!m_encrypt)
    return;
  // The object is passed twice: as the node where the walk starts and as the whole, which stays
  // the same through the recursion. Levels count from 1.
  CryptWalk(object, object, id, true, 1);
}

void Document::EncryptObjectData(Object& object, const ObjID& id) const {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
  if (!m_encrypt)
    return;
  CryptWalk(object, object, id, false, 1);
}

// Strings inside an object stream are not encrypted one by one; only the encryption of the
// containing stream protects them. With V 4, if strings have a real filter but streams use
// Identity, moving objects into object streams would store those strings in clear, so the answer
// is false. With strings on Identity nothing is lost, and below V 4 strings and streams share one
// key.
bool Document::CryptAllowsObjectStreams() const {
  if (!m_encrypt || m_cryptV != 4)
    return true;
  return m_strF == DocumentCryptDetail::kIdentity || m_stmF != DocumentCryptDetail::kIdentity;
}

// Visits direct values only. A reference falls into the default case and is not followed, because
// its target is an indirect object with its own ID, and the ID enters the key. For the same reason
// id stays that of the outermost object at every depth.
void Document::CryptWalk(Object& node, Object& whole, const ObjID& id, bool decrypt, unsigned level) const {
  // Objects read from a file are trees of bounded depth; this also ends the walk
  // of a structure that a caller linked into a cycle.
  if (level > MaxNestingDepth)
    MUZ_THROW(ERR_PDF_SYNTAX, id.number, id.generation);
  switch (node.type) {
  case Object::Type::String: CryptBytes(node.text, m_strF, whole, id, decrypt); break;
  case Object::Type::Array:
    for (const ObjectPtr& element : node.array)
      if (element)
        CryptWalk(*element, whole, id, decrypt, level + 1);
    break;
  case Object::Type::Dictionary: {
    // The value of a signature is stored in clear: it is filled into the file
    // after everything else, over bytes the signature itself covers.
    const bool signature = DocumentCryptDetail::IsSignatureDictionary(node);
    // Only the /Contents entry itself is left out; other strings of the signature dictionary, such
    // as /Reason, are still processed.
    for (const DicItem& item : node.dictionary)
      if (item.value && !(signature && item.key == "Contents"))
        CryptWalk(*item.value, whole, id, decrypt, level + 1);
    break;
  }
  case Object::Type::Stream:
    // Strings in the stream dictionary go through the string filter, while the data after them
    // goes through the stream filter. The dictionary is walked before CryptStreamData, which may
    // remove entries from it.
    for (const DicItem& item : node.dictionary)
      if (item.value)
        CryptWalk(*item.value, whole, id, decrypt, level + 1);
    CryptStreamData(node, whole, id, decrypt);
    break;
  default: break;
  }
}

void Document::CryptStreamData(Object& stream, Object& whole, const ObjID& id, bool decrypt) const {
  using namespace DocumentCryptDetail;
  if (stream.text.empty())
    return;
  // Named crypt filters exist only with V 4. For V 1 and 2, CryptBytes uses the file key and
  // ignores the filter name.
  if (m_cryptV != 4) {
    CryptBytes(stream.text, std::string(), whole, id, decrypt);
    return;
  }
  std::string name;
  // When decrypting, the Crypt filter is taken out of the dictionary, as its work is done here and
  // later decoding must not meet it again. When encrypting it is only looked up, because the
  // written stream must still name it for readers.
  const bool named = decrypt ? CryptTakeStreamFilter(stream, id, name) : CryptFindStreamFilter(stream, id, name);
  if (!named) {
    // /EncryptMetadata false: metadata streams that name no crypt filter of
    // their own are stored in clear.
    if (!m_cryptMetadata && IsName(stream.dictionary.Get("Type"), "Metadata"))
      return;
    name = CryptDefaultStreamFilter(stream);
  }
  CryptBytes(stream.text, name, whole, id, decrypt);
}

const std::string& Document::CryptDefaultStreamFilter(const Object& stream) const {
  if (m_eff == m_stmF)
    return m_stmF;
  // The separate embedded-file filter applies only to streams whose /Type is EmbeddedFile; the
  // rest use the general stream filter.
  return DocumentCryptDetail::IsName(stream.dictionary.Get("Type"), "EmbeddedFile") ? m_eff : m_stmF;
}

// Returns true and sets name if the first filter is Crypt, removing that filter and its
// parameters. On false, name is untouched and the caller picks the default.
bool Document::CryptTakeStreamFilter(Object& stream, const ObjID& id, std::string& name) const {
  using namespace DocumentCryptDetail;
  Dictionary& dict = stream.dictionary;
  // A null value counts as an absent entry, as everywhere in the format.
  const ObjectPtr filter = dict.Get("Filter");
  if (!filter || filter->type == Object::Type::Null)
    return false;
  // The parameters may be stored under either key, which is why both are erased wherever the
  // filter entry goes.
  ObjectPtr params = dict.GetAny("DecodeParms", "DecodeParams");
  if (params && params->type == Object::Type::Null)
    params.reset();

  // The crypt-filter name of a parameter dictionary (or of none): /Name, else Identity.
  auto nameOf = [&](const ConstObjectPtr& parameters) {
    const ConstObjectPtr named = parameters ? parameters->dictionary.Get("Name") : ConstObjectPtr();
    if (!named)
      return std::string(kIdentity);
    if (named->type != Object::Type::Name)
      MUZ_THROW(ERR_PDF_SYNTAX, std::string("Name"), id.number, id.generation);
    return named->text;
  };

  if (filter->type == Object::Type::Name) {
    if (filter->text != kCrypt)
      return false;
    if (params && params->type != Object::Type::Dictionary)
      MUZ_THROW(ERR_PDF_SYNTAX, std::string("DecodeParms"), id.number, id.generation);
    name = nameOf(params);
    dict.Erase("Filter");
    dict.Erase("DecodeParms");
    dict.Erase("DecodeParams");
    return true;
  }
  if (filter->type != Object::Type::Array)
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("Filter"), id.number, id.generation);

  Array& filters = filter->array;
  if (filters.IsEmpty())
    return false;
  // Parameters are matched to filters by position, so the two arrays must be equally long: two
  // filters need two entries, with null for a filter without parameters.
  if (params && (params->type != Object::Type::Array || params->array.Size() != filters.Size()))
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("DecodeParms"), id.number, id.generation);
  // Decryption runs on the raw data before any other filter is undone, so Crypt is supported only
  // in first place. [Crypt FlateDecode] is accepted, [FlateDecode Crypt] throws.
  for (uint64_t k = 1; k < filters.Size(); ++k)
    if (filters[k]->text == kCrypt)
      MUZ_THROW(ERR_NOT_IMPLEMENTED, std::string("Crypt"), id.number, id.generation);
  if (filters[0]->type != Object::Type::Name)
    MUZ_THROW(ERR_PDF_SYNTAX, std::string("Filter"), id.number, id.generation);
  ConstObjectPtr firstParams;
  if (params) {
    firstParams = params->array[0];
    if (firstParams->type == Object::Type::Null)
      firstParams.reset();
    else if (firstParams->type != Object::Type::Dictionary)
      MUZ_THROW(ERR_PDF_SYNTAX, std::string("DecodeParms"), id.number, id.generation);
  }
  if (filters[0]->text != kCrypt)
    return false;
  name = nameOf(firstParams);
  // Both arrays lose their first element so that the rest still line up: [Crypt FlateDecode] with
  // [<</Name /StdCF>> null] becomes [FlateDecode] with [null].
  filters.Erase(0);
  if (params)
    params->array.Erase(0);
  // If Crypt was the only filter, the entries go away entirely instead of leaving empty arrays
  // behind.
  if (filters.IsEmpty()) {
    dict.Erase("Filter");
    dict.Erase("DecodeParms");
    dict.Erase("DecodeParams");
  }
  return true;
}

// The read-only counterpart of CryptTakeStreamFilter for writing. It follows references, looks
// only at the first filter, and does not compare the lengths of the two arrays.
bool Document::CryptFindStreamFilter(const Object& stream, const ObjID& id, std::string& name) const {
  using namespace DocumentCryptDetail;
  // Entries of a stream about to be written may be indirect: their values count.
  auto resolve = [this](ConstObjectPtr object) -> ConstObjectPtr {
    if (object && object->type == Object::Type::Reference)
      return ReadIndirectObjectOrDefault(object->id);
    return object;
  };
  auto syntaxError = [&](const char* key) {
    return MUZ_ERRORS(ERR_PDF_SYNTAX, std::string(key), id.number, id.generation);
  };

  const ConstObjectPtr filter = resolve(stream.dictionary.Get("Filter"));
  ConstObjectPtr params = resolve(stream.dictionary.GetAny("DecodeParms", "DecodeParams"));
  if (!filter || filter->type == Object::Type::Null)
    return false;

  ConstObjectPtr first;
  if (filter->type == Object::Type::Array) {
    if (filter->array.IsEmpty())
      return false;
    first = resolve(filter->array[0]);
    if (!first || first->type == Object::Type::Null)
      return false;
    if (first->type != Object::Type::Name)
      throw syntaxError("Filter");
    if (params) {
      if (params->type == Object::Type::Null || (params->type == Object::Type::Array && params->array.IsEmpty()))
        params.reset();
      else if (params->type != Object::Type::Array)
        throw syntaxError("DecodeParms");
      else {
        // From here on params means the entry that belongs to the first filter, so the code below
        // can treat the array form and the single-name form alike.
        params = resolve(params->array[0]);
        if (!params || params->type == Object::Type::Null)
          params.reset();
        else if (params->type != Object::Type::Dictionary)
          throw syntaxError("DecodeParms");
      }
    }
  } else if (filter->type == Object::Type::Name) {
    first = filter;
  } else {
    throw syntaxError("Filter");
  }
  if (first->text != kCrypt)
    return false;

  // A reader decrypts the data with the crypt filter the stream names, so it is
  // written with that one: the default filter would leave data no reader gets back.
  name = kIdentity;
  if (params && params->type == Object::Type::Dictionary) {
    const ConstObjectPtr named = resolve(params->dictionary.Get("Name"));
    if (named && named->type != Object::Type::Null) {
      if (named->type != Object::Type::Name)
        throw syntaxError("Name");
      name = named->text;
    }
  }
  return true;
}

// Every string and stream ends up here, and bytes is changed in place. The V value selects the
// scheme: 1 and 2 use one file key with RC4, 4 looks up the named crypt filter, and other values
// throw.
void Document::CryptBytes(std::string& bytes, const std::string& cryptFilter, Object& whole, const ObjID& id,
                          bool decrypt) const {
  using namespace DocumentCryptDetail;
  if (bytes.empty())
    return;
  if (m_cryptV == 1 || m_cryptV == 2) {
    Encrypt_Algorithm_3_1(bytes, id, m_fileKey, CipherType::RC4, decrypt);
    return;
  }
  if (m_cryptV == 0 || m_cryptV == 3)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, std::string("V"), int32_t(m_cryptV));
  if (m_cryptV > 4)
    MUZ_THROW(ERR_INCONSISTENCY, std::string("V"), int32_t(m_cryptV));

  // Identity is a predefined name that need not be listed in /CF, so it has to be handled before
  // the lookup, which would throw for it.
  if (cryptFilter == kIdentity)
    return;
  // m_cryptFilters is null when the encryption dictionary had no /CF; IsKind turns that into a
  // failed lookup instead of a null access.
  const ConstObjectPtr filter = IsKind(m_cryptFilters, Object::Type::Dictionary)
                                    ? ConstObjectPtr(m_cryptFilters->dictionary.Get(cryptFilter))
                                    : ConstObjectPtr();
  if (!IsKind(filter, Object::Type::Dictionary))
    MUZ_THROW(ERR_PDF_STRUCTURE, std::string("CF"), cryptFilter);
  if (m_strict) {
    const ConstObjectPtr type = filter->dictionary.Get("Type");
    if (type && !IsName(type, "CryptFilter"))
      MUZ_THROW(ERR_PDF_STRUCTURE, std::string("Type"), cryptFilter);
  }
  const ConstObjectPtr cfm = filter->dictionary.Get("CFM");
  // A crypt filter without /CFM counts as method None.
  const std::string method = cfm ? cfm->text : std::string("None");
  if (method == "None") {
    m_securityHandler->Decrypt(*filter, whole, id);
    return;
  }
  CipherType cipher;
  if (method == "V2")
    cipher = CipherType::RC4;
  else if (method == "AESV2")
    cipher = CipherType::AES;
  else
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, std::string("CFM"), method);
  // The key is fetched anew for each string or stream and wiped when the holder leaves scope, also
  // if the encryption call throws.
  KeyHolder holder;
  m_securityHandler->GetEncryptionKey(*filter, holder.key);
  Encrypt_Algorithm_3_1(bytes, id, holder.key, cipher, decrypt);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor

/*
 * Reads and writes a signature dictionary, keeping a copy of what was read beside the typed
 * members. The reading constructor first runs the key rules of Table and then fills m_stored.
 * SaveSerialize builds the typed form and compares it with that copy to decide which of the two
 * goes out. The keys /Cert, /ByteRange and /Changes have read, write and reset functions of their
 * own in the detail namespace, which the table takes by address.
 */
#include "pdf/adp/Dictionary_Signature.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_SignatureReference.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Object.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_SignatureDetail {
// The functions below receive a TypedDictionary and cast it down to C without a check. This holds
// because Dictionary_Signature::Table is where they are installed; another class's table must not
// list them.
typedef Dictionary_Signature C;

// /Cert: a single certificate is a string, a chain an array of strings.
bool ReadCert(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  std::vector<std::string>& cert = static_cast<C&>(object).Cert;
  cert.clear();
  std::string single;
  // Read with strict off, so that a value that is no string gives false instead of raising and the
  // array form gets its turn.
  if (GetString(document, value, single, false)) {
    cert.push_back(std::move(single));
    return true;
  }
  if (GetArrayOfString(document, value, cert, false))
    return true;
  // A failed array read must not leave part of a chain behind in Cert.
  cert.clear();
  if (strict)
    KeyRulesSupport::RaiseWrongKind("Cert");
  return false;
}
COS::ObjectPtr WriteCert(const KeyRule&, const TypedDictionary& object) {
  const std::vector<std::string>& cert = static_cast<const C&>(object).Cert;
  // A lone string was read as one element, so the value built here is an array of one, not a
  // string.
  return cert.empty() ? nullptr : MakeCOSStringArray(cert);
}
void ResetCert(const KeyRule&, TypedDictionary& object) { static_cast<C&>(object).Cert.clear(); }

// /ByteRange: offset and length pairs. Half a pair, or no pair at all, cannot
// describe what was signed and fails the dictionary.
bool ReadByteRange(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool) {
  // Collected in a local first: ByteRange keeps its old pairs if the read or the count test below
  // raises.
  std::vector<uint64_t> entries;
  GetArrayOfInteger(document, value, entries, true);
  // Three entries raise with 3 as the data, an empty array with 0. Four entries such as 0 840 960
  // 240 pass and become (0, 840) and (960, 240).
  if (entries.empty() || entries.size() % 2 != 0)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint64_t>(entries.size()));
  auto& pairs = static_cast<C&>(object).ByteRange;
  pairs.clear();
  pairs.reserve(entries.size() / 2);
  for (size_t i = 0; i + 1 < entries.size(); i += 2)
    pairs.emplace_back(static_cast<int64_t>(entries[i]), static_cast<int64_t>(entries[i + 1]));
  return true;
}
COS::ObjectPtr WriteByteRange(const KeyRule&, const TypedDictionary& object) {
  const auto& pairs = static_cast<const C&>(object).ByteRange;
  if (pairs.empty())
    return nullptr;
  // Undoes the pairing in the same order: (0, 840), (960, 240) gives 0 840 960 240.
  std::vector<int64_t> flat;
  flat.reserve(pairs.size() * 2);
  for (const auto& pair : pairs) {
    flat.push_back(pair.first);
    flat.push_back(pair.second);
  }
  return MakeCOSArray(flat);
}
void ResetByteRange(const KeyRule&, TypedDictionary& object) { static_cast<C&>(object).ByteRange.clear(); }

// /Changes: exactly three counts, or nothing (the value is then kept as read).
bool ReadChanges(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  std::vector<uint32_t>& changes = static_cast<C&>(object).Changes;
  // The array is read straight into the member before its length is known, so an array of two
  // counts has to be cleared again; otherwise WriteChanges would take it for a valid value.
  if (!GetArrayOfInteger(document, value, changes, false) || changes.size() != 3) {
    changes.clear();
    return false;
  }
  return true;
}
COS::ObjectPtr WriteChanges(const KeyRule&, const TypedDictionary& object) {
  const std::vector<uint32_t>& changes = static_cast<const C&>(object).Changes;
  return changes.empty() ? nullptr : MakeCOSArray(changes);
}
void ResetChanges(const KeyRule&, TypedDictionary& object) { static_cast<C&>(object).Changes.clear(); }
} // namespace Dictionary_SignatureDetail

Dictionary_Signature::Dictionary_Signature() { SetDefaults(Table()); }

Dictionary_Signature::Dictionary_Signature(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
  // Taken after ReadKeys, so a dictionary that fails to read never gets this far.
  m_stored = std::make_shared<const COS::Object>(*object);
}

COS::ObjectPtr Dictionary_Signature::SaveSerialize() const {
  COS::ObjectPtr typed = TypedDictionary::SaveSerialize();
  // A default-constructed object has no m_stored and gives the typed form. The comparison is made
  // on the result at each call, so changing a member needs no extra step to have the change
  // written.
  if (m_stored && typed->IsEqual(*m_stored))
    return std::make_shared<COS::Object>(*m_stored);
  return typed;
}

bool Dictionary_Signature::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Signature::Table() {
  using namespace Dictionary_SignatureDetail;
  // With CreatorCheck::None a wrong /Type is left to the constructor, which raises. A Strict key
  // may be missing, but a value of the wrong kind fails the whole dictionary.
  static const KeyTable table{
      "Dictionary_Signature",
      "Sig",
      CreatorCheck::None,
      // A dictionary read without /Type is written without it: the checks
      // compare what is stored.
      TypeWrite::AsRead,
      {
          Keys::NameText<&C::Filter>("Filter", KeyNeed::Strict, "1.3"),
          Keys::NameText<&C::SubFilter>("SubFilter", KeyNeed::Strict, "1.3"),
          Keys::Bytes<&C::Contents>("Contents", KeyNeed::Strict, "1.3"),
          Keys::Custom("Cert", &ReadCert, &WriteCert, &ResetCert, KeyNeed::Strict, "1.3"),
          Keys::Custom("ByteRange", &ReadByteRange, &WriteByteRange, &ResetByteRange, KeyNeed::Strict, "1.3"),
          Keys::Pointer<&C::Reference>("Reference", KeyNeed::Optional, "1.5"),
          Keys::Custom("Changes", &ReadChanges, &WriteChanges, &ResetChanges, KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Name>("Name", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::M>("M", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Location>("Location", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Reason>("Reason", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::ContactInfo>("ContactInfo", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::R>("R", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::Prop_Build>("Prop_Build", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::AuthTime>("AuthTime", KeyNeed::Optional, "1.5"),
          Keys::Pointer<&C::AuthType>("AuthType", KeyNeed::Optional, "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

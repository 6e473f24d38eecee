/*
 * Reads and writes the character collection of a CID font: two byte strings and a number. Its
 * writers treat an empty or zero member differently in a new object and in one read from a file,
 * so the reading constructor records where the object came from. The table joins these writers to
 * the keys.
 */
#include "pdf/adp/Dictionary_CID_SystemInfo.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_CID_SystemInfoDetail {
// The texts are written also when empty: a character collection without
// them is no collection at all for a reader.
template <auto M> COS::ObjectPtr WriteBytesAlways(const KeyRule&, const TypedDictionary& object) {
  const std::string& bytes = KeyRulesSupport::Member<M>(object);
  // A new object with an empty Registry writes an empty string, while one read from a file yields
  // no value for it.
  if (bytes.empty() && static_cast<const Dictionary_CID_SystemInfo&>(object).WasRead())
    return nullptr;
  return MakeCOSString(bytes);
}
template <auto M> KeyRule BytesAlways(const char* key) {
  KeyRule rule = Keys::Bytes<M>(key, KeyNeed::Strict, "1.2");
  rule.write = &WriteBytesAlways<M>;
  return rule;
}

// Supplement keeps the low 32 bits of the number read, as other readers do.
bool ReadSupplement(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                    bool strict) {
  // Read into a wider local first, so a refused value leaves the member alone. 4294967298 is
  // stored as 2.
  int64_t read = 0;
  if (!GetInteger(document, value, read, strict))
    return false;
  static_cast<Dictionary_CID_SystemInfo&>(object).Supplement = static_cast<uint32_t>(read);
  return true;
}
COS::ObjectPtr WriteSupplement(const KeyRule&, const TypedDictionary& object) {
  const Dictionary_CID_SystemInfo& info = static_cast<const Dictionary_CID_SystemInfo&>(object);
  // The same rule as for the texts: a zero is written for a new object but gives no value for one
  // that was read.
  if (info.Supplement == 0 && info.WasRead())
    return nullptr;
  return MakeCOSObject(info.Supplement);
}
void ResetSupplement(const KeyRule&, TypedDictionary& object) {
  static_cast<Dictionary_CID_SystemInfo&>(object).Supplement = 0;
}
} // namespace Dictionary_CID_SystemInfoDetail

Dictionary_CID_SystemInfo::Dictionary_CID_SystemInfo() { SetDefaults(Table()); }

// The flag is set before the body runs, so it already holds while the keys are read. The default
// constructor does not set it.
Dictionary_CID_SystemInfo::Dictionary_CID_SystemInfo(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object), m_fromFile(true) {
  ReadKeys(document, object, Table());
}

bool Dictionary_CID_SystemInfo::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CID_SystemInfo::Table() {
  typedef Dictionary_CID_SystemInfo C;
  using namespace Dictionary_CID_SystemInfoDetail;
  // All three rows are strict, unlike the optional rows of most dictionaries here.
  static const KeyTable table{
      "Dictionary_CID_SystemInfo",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          BytesAlways<&C::Registry>("Registry"),
          BytesAlways<&C::Ordering>("Ordering"),
          Keys::Custom("Supplement", &ReadSupplement, &WriteSupplement, &ResetSupplement, KeyNeed::Strict, "1.2"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

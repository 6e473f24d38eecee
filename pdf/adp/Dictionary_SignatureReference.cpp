#include "pdf/adp/Dictionary_SignatureReference.h"

#include "pdf/Raise.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_SignatureReferenceDetail {
typedef Dictionary_SignatureReference C;

bool ReadDigestLocation(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                        bool strict) {
  return GetArrayOfInteger(document, value, static_cast<C&>(object).DigestLocation, strict);
}
COS::ObjectPtr WriteDigestLocation(const KeyRule&, const TypedDictionary& object) {
  const std::vector<uint64_t>& location = static_cast<const C&>(object).DigestLocation;
  return location.empty() ? nullptr : MakeCOSArray(location);
}
void ResetDigestLocation(const KeyRule&, TypedDictionary& object) { static_cast<C&>(object).DigestLocation.clear(); }

// The method is always written, an empty one as the empty name, so that a
// new reference dictionary still carries its required key.
COS::ObjectPtr WriteTransformMethod(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSName(static_cast<const C&>(object).TransformMethod);
}
} // namespace Dictionary_SignatureReferenceDetail

Dictionary_SignatureReference::Dictionary_SignatureReference() { SetDefaults(Table()); }

Dictionary_SignatureReference::Dictionary_SignatureReference(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // The one key a reference cannot go without: its absence is a fault of the
  // signature's structure, not of a value's syntax (a wrong /Type is told first).
  CheckDictionaryType(document, object, "SigRef", true, true);
  if (!object->dictionary.Get("TransformMethod"))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  ReadKeys(document, object, Table());
}

bool Dictionary_SignatureReference::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_SignatureReference::Table() {
  using namespace Dictionary_SignatureReferenceDetail;
  static const KeyTable table = [] {
    // The creator takes any dictionary: a reference dictionary of another
    // /Type is refused by the constructor, loudly, not dropped unseen.
    KeyTable made{"Dictionary_SignatureReference",
                  "SigRef",
                  CreatorCheck::None,
                  TypeWrite::Always,
                  {
                      Keys::NameText<&C::TransformMethod>("TransformMethod", KeyNeed::Required, "1.5"),
                      Keys::Pointer<&C::TransformParams>("TransformParams", KeyNeed::Optional, "1.5"),
                      Keys::Pointer<&C::Data>("Data", KeyNeed::Optional, "1.5"),
                      Keys::Pointer<&C::DigestMethod>("DigestMethod", KeyNeed::Optional, "1.5"),
                      Keys::Pointer<&C::DigestValue>("DigestValue", KeyNeed::Optional, "1.5"),
                      Keys::Custom("DigestLocation", &ReadDigestLocation, &WriteDigestLocation, &ResetDigestLocation,
                                   KeyNeed::Strict, "1.5"),
                  }};
    made.rules[0].write = &WriteTransformMethod;
    return made;
  }();
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

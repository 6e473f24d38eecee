/*
 * Binds the seed value entries of a signature field to typed members. Reading, defaults and the
 * Accepts test are all driven by the one table at the end, so the constructors hold no key names
 * of their own.
 */
#include "pdf/adp/Dictionary_SignatureFieldSeedValue.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_CertificateSeedValue.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stub.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_SignatureFieldSeedValue::Dictionary_SignatureFieldSeedValue() { SetDefaults(Table()); }

Dictionary_SignatureFieldSeedValue::Dictionary_SignatureFieldSeedValue(Document& document,
                                                                       const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_SignatureFieldSeedValue::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_SignatureFieldSeedValue::Table() {
  typedef Dictionary_SignatureFieldSeedValue C;
  // Each rule takes its member as a template argument, so the member's declared type settles what
  // the value is read as: V is a Number, Ff an Integer, Cert a nested dictionary. All keys are
  // Optional, so an empty dictionary is accepted by the constructor and leaves the members without
  // values from the file.
  static const KeyTable table{"Dictionary_SignatureFieldSeedValue",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.5", false),
                                  Keys::Pointer<&C::Filter>("Filter", KeyNeed::Optional, "1.5", false),
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.5", false),
                                  Keys::Pointer<&C::Cert>("Cert", KeyNeed::Optional, "1.5", false),
                                  Keys::Pointer<&C::AddRevInfo>("AddRevInfo", KeyNeed::Optional, "1.7", false),
                                  Keys::Pointer<&C::Ff>("Ff", KeyNeed::Optional, "1.5", false),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

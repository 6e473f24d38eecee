#include "pdf/adp/Dictionary_CertificateSeedValue.h"

#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CertificateSeedValue::Dictionary_CertificateSeedValue() { SetDefaults(Table()); }

Dictionary_CertificateSeedValue::Dictionary_CertificateSeedValue(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_CertificateSeedValue::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CertificateSeedValue::Table() {
  typedef Dictionary_CertificateSeedValue C;
  static const KeyTable table{"Dictionary_CertificateSeedValue",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::URL>("URL", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::URLType>("URLType", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Ff>("Ff", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

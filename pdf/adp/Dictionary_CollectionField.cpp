#include "pdf/adp/Dictionary_CollectionField.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CollectionField::Dictionary_CollectionField() { SetDefaults(Table()); }

Dictionary_CollectionField::Dictionary_CollectionField(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_CollectionField::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CollectionField::Table() {
  typedef Dictionary_CollectionField C;
  static const KeyTable table{"Dictionary_CollectionField",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::N>("N", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::V>("V", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::E>("E", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

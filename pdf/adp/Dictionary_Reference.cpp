#include "pdf/adp/Dictionary_Reference.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Reference::Dictionary_Reference() { SetDefaults(Table()); }

Dictionary_Reference::Dictionary_Reference(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Reference::~Dictionary_Reference() {}

bool Dictionary_Reference::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Reference::Table() {
  typedef Dictionary_Reference C;
  // /Page is a number or a label: a reference is read to see which, so that
  // exactly one member holds it.
  static const KeyTable table{"Dictionary_Reference",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::F>("F", KeyNeed::Optional, "1.4"),
                                  Keys::Pointer<&C::Page_Number>("Page", KeyNeed::Optional, "1.4", true),
                                  Keys::Pointer<&C::Page_Label>("Page", KeyNeed::Optional, "1.4", true),
                                  Keys::Pointer<&C::ID>("ID", KeyNeed::Optional, "1.4"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

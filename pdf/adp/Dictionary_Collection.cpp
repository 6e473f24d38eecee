#include "pdf/adp/Dictionary_Collection.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_CollectionSchema.h"
#include "pdf/adp/Dictionary_CollectionSort.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Collection::Dictionary_Collection() { SetDefaults(Table()); }

Dictionary_Collection::Dictionary_Collection(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_Collection::~Dictionary_Collection() {}

bool Dictionary_Collection::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Collection::Table() {
  typedef Dictionary_Collection C;
  // No /Type of the class: /Type is a member like the others.
  static const KeyTable table{"Dictionary_Collection",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::Schema>("Schema", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::D>("D", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::View>("View", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::Sort>("Sort", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

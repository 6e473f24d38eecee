#include "pdf/adp/Dictionary_CollectionSort.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_CollectionSort::Dictionary_CollectionSort() { SetDefaults(Table()); }

Dictionary_CollectionSort::Dictionary_CollectionSort(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_CollectionSort::~Dictionary_CollectionSort() {}

bool Dictionary_CollectionSort::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CollectionSort::Table() {
  typedef Dictionary_CollectionSort C;
  // Each of /S and /A is offered to both of its members, each testing the
  // kind of what a reference leads to, so that at most one takes it.
  static const KeyTable table{"Dictionary_CollectionSort",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::AsRead,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::S_Name>("S", KeyNeed::Optional, "1.7", true),
                                  Keys::Pointer<&C::S_Array>("S", KeyNeed::Optional, "1.7", true),
                                  Keys::Pointer<&C::A_Boolean>("A", KeyNeed::Optional, "1.7", true),
                                  Keys::Pointer<&C::A_Array>("A", KeyNeed::Optional, "1.7", true),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

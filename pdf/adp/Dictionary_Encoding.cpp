#include "pdf/adp/Dictionary_Encoding.h"

#include "pdf/adp/Array_Font_Encoding_Differences.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Encoding::Dictionary_Encoding() { SetDefaults(Table()); }

Dictionary_Encoding::Dictionary_Encoding(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Encoding::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Encoding::Table() {
  typedef Dictionary_Encoding C;
  static const KeyTable table{"Dictionary_Encoding",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type"),
                                  Keys::Pointer<&C::BaseEncoding>("BaseEncoding"),
                                  Keys::Pointer<&C::Differences>("Differences"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

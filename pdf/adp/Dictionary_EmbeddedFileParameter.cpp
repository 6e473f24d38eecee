#include "pdf/adp/Dictionary_EmbeddedFileParameter.h"

#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_MacOS_FileInformation.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_EmbeddedFileParameter::Dictionary_EmbeddedFileParameter() { SetDefaults(Table()); }

Dictionary_EmbeddedFileParameter::Dictionary_EmbeddedFileParameter(Document& document,
                                                                   const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_EmbeddedFileParameter::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_EmbeddedFileParameter::Table() {
  typedef Dictionary_EmbeddedFileParameter C;
  static const KeyTable table{"Dictionary_EmbeddedFileParameter",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Size>("Size", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::CreationDate>("CreationDate", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::ModDate>("ModDate", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Mac>("Mac", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::CheckSum>("CheckSum", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

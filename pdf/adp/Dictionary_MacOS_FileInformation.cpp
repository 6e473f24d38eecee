#include "pdf/adp/Dictionary_MacOS_FileInformation.h"

#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_MacOS_FileInformation::Dictionary_MacOS_FileInformation() { SetDefaults(Table()); }

Dictionary_MacOS_FileInformation::Dictionary_MacOS_FileInformation(Document& document,
                                                                   const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_MacOS_FileInformation::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_MacOS_FileInformation::Table() {
  typedef Dictionary_MacOS_FileInformation C;
  static const KeyTable table{"Dictionary_MacOS_FileInformation",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::Creator>("Creator", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::ResFork>("ResFork", KeyNeed::Optional, "1.3"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

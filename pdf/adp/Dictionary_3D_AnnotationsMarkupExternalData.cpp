#include "pdf/adp/Dictionary_3D_AnnotationsMarkupExternalData.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Dictionary_3D_View.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/String.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_3D_AnnotationsMarkupExternalData::Dictionary_3D_AnnotationsMarkupExternalData() { SetDefaults(Table()); }

Dictionary_3D_AnnotationsMarkupExternalData::Dictionary_3D_AnnotationsMarkupExternalData(
    Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_3D_AnnotationsMarkupExternalData::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_3D_AnnotationsMarkupExternalData::Table() {
  typedef Dictionary_3D_AnnotationsMarkupExternalData C;
  static const KeyTable table{"Dictionary_3D_AnnotationsMarkupExternalData",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::Subtype>("Subtype", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::_3DA>("3DA", KeyNeed::Optional, "1.7", true),
                                  Keys::Pointer<&C::_3DV>("3DV", KeyNeed::Optional, "1.7"),
                                  Keys::Pointer<&C::MD5>("MD5", KeyNeed::Optional, "1.7"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

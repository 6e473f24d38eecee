#include "pdf/adp/Dictionary_AlternateImage.h"

#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream_XObject_Image.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_AlternateImage::Dictionary_AlternateImage() { SetDefaults(Table()); }

Dictionary_AlternateImage::Dictionary_AlternateImage(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

Dictionary_AlternateImage::~Dictionary_AlternateImage() {}

bool Dictionary_AlternateImage::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_AlternateImage::Table() {
  typedef Dictionary_AlternateImage C;
  static const KeyTable table{"Dictionary_AlternateImage",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Image>("Image", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::DefaultForPrinting>("DefaultForPrinting", KeyNeed::Optional, "1.3"),
                                  Keys::Pointer<&C::OC_Group>("OC", KeyNeed::Optional, "1.5", true),
                                  Keys::Pointer<&C::OC_Membership>("OC", KeyNeed::Optional, "1.5", true),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

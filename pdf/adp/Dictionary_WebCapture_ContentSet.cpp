#include "pdf/adp/Dictionary_WebCapture_ContentSet.h"

#include "pdf/adp/ByteString.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_SourceInformation.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextString.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_WebCapture_ContentSet::Dictionary_WebCapture_ContentSet() { SetDefaults(Table()); }

Dictionary_WebCapture_ContentSet::Dictionary_WebCapture_ContentSet(Document& document,
                                                                   const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_WebCapture_ContentSet::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_WebCapture_ContentSet::Table() {
  typedef Dictionary_WebCapture_ContentSet C;
  static const KeyTable table{"Dictionary_WebCapture_ContentSet",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::S>("S", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::ID>("ID", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::O>("O", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::SISingle>("SI", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::SIArray>("SI", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::CT>("CT", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::TS>("TS", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::T>("T", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::TID>("TID", KeyNeed::Optional, "1.3", false),
                                  Keys::Pointer<&C::RSingle>("R", KeyNeed::Optional, "1.3", true),
                                  Keys::Pointer<&C::RArray>("R", KeyNeed::Optional, "1.3", true),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

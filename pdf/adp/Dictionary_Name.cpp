#include "pdf/adp/Dictionary_Name.h"

#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Rendition.h"
#include "pdf/adp/Dictionary_Slideshow.h"
#include "pdf/adp/Dictionary_WebCapture_ContentSet.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_Name::Dictionary_Name() { SetDefaults(Table()); }

Dictionary_Name::Dictionary_Name(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_Name::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Name::Table() {
  typedef Dictionary_Name C;
  static const KeyTable table{
      "Dictionary_Name",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Pointer<&C::Dests>("Dests", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::AP>("AP", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::JavaScript>("JavaScript", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Pages>("Pages", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::Templates>("Templates", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::IDS>("IDS", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::URLS>("URLS", KeyNeed::Optional, "1.3"),
          Keys::Pointer<&C::EmbeddedFiles>("EmbeddedFiles", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::AlternatePresentations>("AlternatePresentations", KeyNeed::Optional, "1.4"),
          Keys::Pointer<&C::Renditions>("Renditions", KeyNeed::Optional, "1.5"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor

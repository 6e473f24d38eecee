#include "pdf/adp/Stream_Metadata.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Stream_MetadataDetail {
const char* const SubtypeNames[] = {"XML"};
}

Stream_Metadata::Stream_Metadata() { SetDefaults(Table()); }

Stream_Metadata::Stream_Metadata(Document& document, const COS::ConstObjectPtr& object)
    : TypedStream(document, object) {
  ReadStreamKeys(document, object, Table());
}

bool Stream_Metadata::Accepts(Document& document, const COS::Object& object) {
  return AcceptsStreamTable(document, object, Table()) &&
         CheckDictionaryNameValue(document, object, "Subtype", "XML", false, false);
}

const KeyTable& Stream_Metadata::Table() {
  typedef Stream_Metadata C;
  static const KeyTable table{
      "Stream_Metadata",
      "Metadata",
      CreatorCheck::RequiredType,
      TypeWrite::Always,
      {
          Keys::Choice<&C::Subtype>("Subtype", Stream_MetadataDetail::SubtypeNames, C::XML, KeyWrite::Always,
                                    KeyNeed::Required, "1.4"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
